#include "src/services/Channel.h"

#include "src/services/HostChannel.h"

namespace mb {

Enum_Channel Channel::GetChannel(const HostChannel* channel) {
  if (!channel) return Enum_Channel::Self;
  if (channel->GetChannelName() == "vivo") return Enum_Channel::Vivo;
  // The bridge is asked again, as the channel check always has.
  if (channel->GetChannelName() == "oppo") return Enum_Channel::Oppo;
  return Enum_Channel::Self;
}

}  // namespace mb
