#pragma once
// The host bridge on the desktop. Readiness, kinds and countdowns of placements and the
// channel come from the service settings; ads are models the window draws (a full-screen
// placeholder with a countdown, open banners, native areas); pages are panels; points go to
// the analytics log. Ad results reach their callbacks through the engine's delayed calls.
// One full-screen ad shows at a time: a request while one is up is ignored like one with no
// ad ready. Banners and native ads stay until closed and never call back.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "src/services/HostAds.h"
#include "src/services/HostChannel.h"
#include "src/services/HostPoints.h"
#include "src/services/desktop/AnalyticsLog.h"
#include "src/services/desktop/PlaceholderAd.h"
#include "src/services/desktop/ServiceSettings.h"

namespace mb {

/// A page of the channel that the stand-in shows as a panel.
enum class HostPage { None, PrivacyPolicy, MoreGames, ExitDialog };

class DesktopHost final : public HostAds, public HostChannel, public HostPoints {
 public:
  DesktopHost(Engine& engine, const ServiceSettings& settings, AnalyticsLog& log);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // HostAds
  void OpenPlacementAd(const std::string& placement, AdFinished onFinished = {}) override;
  void ClosePlacementAd(const std::string& placement) override;
  bool IsPlacementReady(const std::string& placement) const override;
  bool IsPlacementOpenInLevel(const std::string& placement, int level) const override;
  void OpenNativePlacementAd(const ScreenRect& area, const std::string& placement) override;

  // HostChannel
  std::string GetChannelName() const override { return settings_.channel; }
  void ShowPrivacyPolicy() override;
  bool IsExitDialogSupported() const override { return settings_.exitDialogSupported; }
  void ShowExitDialog() override;
  void ShowMoreGames() override;
  void QuitApplication() override;
  void SetPromotionItemVisible(bool visible) override;

  // HostPoints
  void SendPoint(const std::string& eventId) override;
  void SendPoint(const std::string& eventId, const std::string& label) override;
  void SendPoint(const std::string& eventId, const PointFields& fields) override;
  void ReportLevelStart(const std::string& levelName) override;
  void ReportLevelFinish(const std::string& levelName, const std::string& score) override;
  void ReportLevelFail(const std::string& levelName, const std::string& score) override;

  // What the window draws.
  /// The full-screen ad being shown, or null. Game sound stays muted while it is up.
  PlaceholderAd* GetFullScreenAd() { return fullScreen_.get(); }
  const std::set<std::string>& GetOpenBanners() const { return banners_; }
  const std::map<std::string, ScreenRect>& GetNativeAds() const { return natives_; }
  HostPage GetOpenPage() const { return page_; }
  /// Game sound is muted exactly while a full-screen ad (a video or a plaque) is up; the
  /// audio reads this, or listens for its changes.
  bool IsGameSoundMuted() const { return fullScreen_ != nullptr; }
  /// Called with true when a full-screen ad comes up and with false when it has gone.
  void SetGameSoundMuteListener(std::function<void(bool muted)> listener) {
    muteListener_ = std::move(listener);
  }
  /// The page panel's close control.
  void ClosePage() { page_ = HostPage::None; }
  bool IsPromotionItemVisible() const { return promotionVisible_; }

 private:
  friend class PlaceholderAd;
  const PlacementSettings* FindPlacement(const std::string& placement) const;
  void ShowFullScreen(const std::string& placement, double seconds, AdFinished onFinished);
  /// Ends the full-screen ad and reports `played` on the main loop.
  void EndFullScreen(bool played);
  double Now() const { return engine_.GetTime().unscaledTime; }

  Engine& engine_;
  const ServiceSettings& settings_;
  AnalyticsLog& log_;
  std::unique_ptr<PlaceholderAd> fullScreen_;
  AdFinished fullScreenFinished_;
  Scheduler::CallId countdownCall_ = 0;
  std::set<std::string> banners_;
  std::map<std::string, ScreenRect> natives_;
  HostPage page_ = HostPage::None;
  bool promotionVisible_ = false;
  std::function<void(bool)> muteListener_;
};

}  // namespace mb
