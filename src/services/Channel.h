#pragma once
// Which distribution channel the game runs in, as far as the game cares: two channels have
// buttons of their own.

namespace mb {

class HostChannel;

enum class Enum_Channel { Self = 0, PingCe = 1, Vivo = 2, Oppo = 3 };

struct Channel {
  /// Vivo for the channel name "vivo", Oppo for "oppo" (exact), else Self; Self without a
  /// bridge.
  static Enum_Channel GetChannel(const HostChannel* channel);
};

}  // namespace mb
