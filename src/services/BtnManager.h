#pragma once
// The channel's page buttons of the main screen: the privacy policy and, on the oppo
// channel, the more-games page. Both only ask the host bridge to show its page.

#include "engine/core/Component.h"

namespace mb {

class HostChannel;

class BtnManager : public Component {
 public:
  HostChannel* channel = nullptr;  ///< the host bridge; nothing shows without one

  void BtnPrivacy();
  void OnClickGengDuoJingCai();
};

}  // namespace mb
