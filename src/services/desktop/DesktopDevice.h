#pragma once
// Haptics and the rate prompt on the desktop: haptics are logged and counted; the rate
// prompt is a small panel that the window draws while it is shown.

#include "src/services/Haptics.h"
#include "src/services/RatePrompt.h"

namespace mb {

class DesktopHaptics final : public Haptics {
 public:
  void Play(HapticPattern pattern, bool vibrateFallback) override;
  int GetPlayedCount() const { return played_; }

 private:
  int played_ = 0;
};

class DesktopRatePrompt final : public RatePrompt {
 public:
  void ForceShow() override;
  bool IsShown() const { return shown_; }
  /// The panel's close control.
  void Dismiss() { shown_ = false; }
  /// A tap on the panel's star `stars` (1 to 5): the rating is given, and the prompt goes.
  void Rate(int stars);
  int GetShownCount() const { return shownCount_; }
  int GetLastRating() const { return lastRating_; }  ///< 0 before any rating

 private:
  bool shown_ = false;
  int shownCount_ = 0;
  int lastRating_ = 0;
};

}  // namespace mb
