/*
 * Counts and logs haptics, and keeps the rate prompt as plain state that ForceShow raises and Rate
 * lowers.
 */
#include "src/services/desktop/DesktopDevice.h"

#include <string>

#include "engine/core/Log.h"

namespace mb {

void DesktopHaptics::Play(HapticPattern pattern, bool vibrateFallback) {
  ++played_;
  const char* name = pattern == HapticPattern::LightImpact ? "light impact" : "failure";
  Log::Info(std::string("haptics: ") + name + (vibrateFallback ? " (vibration fallback on)" : ""));
}

void DesktopRatePrompt::ForceShow() {
  shown_ = true;
  // Counts calls, so asking again while the panel is up adds one more.
  ++shownCount_;
  Log::Info("rate prompt: shown");
}

void DesktopRatePrompt::Rate(int stars) {
  lastRating_ = stars;
  shown_ = false;
  Log::Info("rate prompt: rated " + std::to_string(stars) + " of 5");
}

}  // namespace mb
