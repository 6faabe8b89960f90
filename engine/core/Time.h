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
  /// A long frame runs at most this much game time: at most 3 physics steps. Up to a third of
  /// a second, a slow frame at 1,000 beads took 4 to 16 steps of 10 to 14 ms each, which made
  /// the next frame slower still; past the cap, game time slows with the frames instead.
  float maximumDeltaTime = 0.05f;
  std::uint64_t frameCount = 0;
};

/// Which clock a delayed call or a tween runs on.
enum class TimeClock { Scaled, Real };

}  // namespace mb
