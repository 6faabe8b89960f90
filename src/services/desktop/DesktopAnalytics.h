#pragma once
// The analytics service on the desktop: every event becomes a line of the analytics log.

#include "src/services/AnalyticsService.h"
#include "src/services/desktop/AnalyticsLog.h"

namespace mb {

class DesktopAnalytics final : public AnalyticsService {
 public:
  explicit DesktopAnalytics(AnalyticsLog& log) : log_(log) {}

  void InitAnalytics() override;
  void SendProgressionEvent(ProgressionStatus status, const std::string& name) override;
  void SendDesignEvent(const std::string& name, std::optional<float> value = {}) override;

 private:
  /// Events before InitAnalytics are still written, with a warning: the order is the game's
  /// to keep.
  void WarnIfNotInitialised(const std::string& event);

  AnalyticsLog& log_;
  bool initialised_ = false;
  bool warned_ = false;
};

}  // namespace mb
