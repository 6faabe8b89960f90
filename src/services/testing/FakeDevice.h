#pragma once
// Recording fakes of haptics and the rate prompt.

#include "src/services/Haptics.h"
#include "src/services/RatePrompt.h"
#include "src/services/testing/CallLog.h"

namespace mb {

class FakeHaptics final : public Haptics {
 public:
  /// Records "Play(LightImpact, no fallback)" or "Play(Failure, vibrate fallback)".
  void Play(HapticPattern pattern, bool vibrateFallback) override {
    log_.Record("Play", {pattern == HapticPattern::LightImpact ? "LightImpact" : "Failure",
                         vibrateFallback ? "vibrate fallback" : "no fallback"});
  }
  CallLog& GetLog() { return log_; }

 private:
  CallLog log_;
};

class FakeRatePrompt final : public RatePrompt {
 public:
  void ForceShow() override { log_.Record("ForceShow"); }
  CallLog& GetLog() { return log_; }

 private:
  CallLog log_;
};

}  // namespace mb
