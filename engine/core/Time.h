#pragma once
// The engine's clocks for the current frame. Game time is scaled by timeScale (0 stops it
// and the physics steps); real time ("unscaled") always runs. Headless runs advance both by
// a virtual frame time; the windowed game by the wall clock.

#include <cstdint>

namespace mb {

struct Time {
  double time = 0;              ///< seconds of game time since start, scaled
  double unscaledTime = 0;      ///< seconds of real time since start
  float deltaTime = 0;          ///< game seconds of this frame (0 while timeScale is 0)
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;          ///< >= 0
  float fixedDeltaTime = 0.02f; ///< game seconds per physics step
  double fixedTime = 0;         ///< game time of the last physics step
  float maximumDeltaTime = 1.0f / 3.0f; ///< a long hitch runs at most this much game time
  std::uint64_t frameCount = 0;
};

/// Which clock a delayed call or a tween runs on.
enum class TimeClock { Scaled, Real };

}  // namespace mb
