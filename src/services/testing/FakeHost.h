#pragma once
// A recording fake of the host bridge. Every call, queries included, is recorded in order.
// Readiness and the channel are set by the test; an ad opened while ready with a callback
// stays pending until the test finishes it, and its callback then runs at once (the test is
// the main loop). An ad opened while not ready is recorded and otherwise ignored, as the
// bridge does.

#include <deque>
#include <map>
#include <string>

#include "src/services/HostAds.h"
#include "src/services/HostChannel.h"
#include "src/services/HostPoints.h"
#include "src/services/testing/CallLog.h"

namespace mb {

class FakeHost final : public HostAds, public HostChannel, public HostPoints {
 public:
  // Set-up by the test.
  void SetReady(const std::string& placement, bool ready) { ready_[placement] = ready; }
  /// Readiness of placements without a SetReady of their own (false at first).
  void SetAllReady(bool ready) { allReady_ = ready; }
  /// IsPlacementOpenInLevel is true from `level` on (never, for placements not set).
  void SetOpenFromLevel(const std::string& placement, int level) { fromLevel_[placement] = level; }
  void SetChannelName(std::string name) { channel_ = std::move(name); }
  void SetExitDialogSupported(bool supported) { exitDialog_ = supported; }

  // Callbacks by hand.
  /// Ends the oldest pending ad with `played`; false when none is pending.
  bool FinishVideo(bool played);
  /// Ends the oldest pending ad of `placement`; false when none is pending.
  bool FinishAd(const std::string& placement, bool played);
  int GetPendingCount() const { return static_cast<int>(pending_.size()); }
  bool IsPending(const std::string& placement) const;

  CallLog& GetLog() { return log_; }
  const CallLog& GetLog() const { return log_; }
  bool IsPromotionItemVisible() const { return promotionVisible_; }

  // HostAds
  void OpenPlacementAd(const std::string& placement, AdFinished onFinished = {}) override;
  void ClosePlacementAd(const std::string& placement) override;
  bool IsPlacementReady(const std::string& placement) const override;
  bool IsPlacementOpenInLevel(const std::string& placement, int level) const override;
  void OpenNativePlacementAd(const ScreenRect& area, const std::string& placement) override;

  // HostChannel
  std::string GetChannelName() const override;
  void ShowPrivacyPolicy() override { log_.Record("ShowPrivacyPolicy"); }
  bool IsExitDialogSupported() const override;
  void ShowExitDialog() override { log_.Record("ShowExitDialog"); }
  void ShowMoreGames() override { log_.Record("ShowMoreGames"); }
  void QuitApplication() override { log_.Record("QuitApplication"); }
  void SetPromotionItemVisible(bool visible) override;

  // HostPoints
  void SendPoint(const std::string& eventId) override;
  void SendPoint(const std::string& eventId, const std::string& label) override;
  void SendPoint(const std::string& eventId, const PointFields& fields) override;
  void ReportLevelStart(const std::string& levelName) override;
  void ReportLevelFinish(const std::string& levelName, const std::string& score) override;
  void ReportLevelFail(const std::string& levelName, const std::string& score) override;

 private:
  struct PendingAd {
    std::string placement;
    AdFinished onFinished;
  };
  bool Finish(std::deque<PendingAd>::iterator it, bool played);

  mutable CallLog log_;
  std::map<std::string, bool> ready_;
  std::map<std::string, int> fromLevel_;
  bool allReady_ = false;
  std::string channel_ = "desktop";
  bool exitDialog_ = false;
  bool promotionVisible_ = false;
  std::deque<PendingAd> pending_;
};

}  // namespace mb
