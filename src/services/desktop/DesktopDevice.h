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
  int GetShownCount() const { return shownCount_; }

 private:
  bool shown_ = false;
  int shownCount_ = 0;
};

}  // namespace mb
