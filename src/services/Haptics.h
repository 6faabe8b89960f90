#pragma once
// The device's haptics. The game asks only while its own haptics switch is on.

namespace mb {

enum class HapticPattern {
  LightImpact,  ///< a short tick: a button tap, a bead caught or counted home
  Failure,      ///< the failure pattern, played once when the last bead arrives home
};

class Haptics {
 public:
  virtual ~Haptics() = default;

  /// Called at each haptic moment of the game. `vibrateFallback`: on a device without
  /// patterns, play a plain vibration instead (the game passes false).
  virtual void Play(HapticPattern pattern, bool vibrateFallback) = 0;
};

}  // namespace mb
