/*
 * Answers ad questions from the settings and keeps what is showing in members that the window
 * reads. A full-screen ad starts in ShowFullScreen and ends in EndFullScreen, reached either from
 * the countdown's delayed call or from the placeholder's PressClose. Both ways clear the ad and
 * unmute before the result goes out. Points and level reports bypass this state and become log
 * lines.
 */
#include "src/services/desktop/DesktopHost.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"

namespace mb {
namespace {

constexpr const char* kService = "host";

void Note(const std::string& line) { Log::Info("host: " + line); }

}  // namespace

PlaceholderAd::PlaceholderAd(DesktopHost& host, std::string placement, double seconds,
                             double endsAt)
    : host_(host), placement_(std::move(placement)), seconds_(seconds), endsAt_(endsAt) {}

double PlaceholderAd::GetSecondsLeft() const {
  // The clock can pass the end before the delayed call runs: an end at 42.0 read at 42.1 gives 0,
  // not -0.1.
  const double left = endsAt_ - host_.Now();
  return left > 0 ? left : 0;
}

void PlaceholderAd::PressClose() {
  // Last statement: the host destroys this object.
  host_.EndFullScreen(false);
}

DesktopHost::DesktopHost(Engine& engine, const ServiceSettings& settings, AnalyticsLog& log)
    : engine_(engine), settings_(settings), log_(log) {}

// The delayed calls capture `this`, so none may stay scheduled once the host is gone.
DesktopHost::~DesktopHost() { engine_.GetScheduler().CancelOwner(this); }

// The result points into the settings, which must outlive the host. Null means an unknown
// placement, which callers treat as neither ready nor open.
const PlacementSettings* DesktopHost::FindPlacement(const std::string& placement) const {
  const auto it = settings_.placements.find(placement);
  return it == settings_.placements.end() ? nullptr : &it->second;
}

bool DesktopHost::IsPlacementReady(const std::string& placement) const {
  const PlacementSettings* p = FindPlacement(placement);
  return p != nullptr && p->ready;
}

bool DesktopHost::IsPlacementOpenInLevel(const std::string& placement, int level) const {
  const PlacementSettings* p = FindPlacement(placement);
  // With fromLevel 3, level 3 passes and level 2 does not. Readiness is not considered, so an open
  // placement may still have its request ignored.
  return p != nullptr && level >= p->fromLevel;
}

void DesktopHost::OpenPlacementAd(const std::string& placement, AdFinished onFinished) {
  const PlacementSettings* p = FindPlacement(placement);
  if (p == nullptr || !p->ready) {
    Note("no ad ready for \"" + placement + "\"; request ignored");
    return;
  }
  if (p->failsToStart) {
    Note("\"" + placement + "\" fails to start (failsToStart); no answer will come");
    return;
  }
  // Tested before the full-screen check, so a banner can open while an ad is up. Its `onFinished`
  // is dropped.
  if (p->kind == PlacementKind::Banner) {
    banners_.insert(placement);
    Note("banner \"" + placement + "\" shown");
    return;
  }
  if (fullScreen_) {
    Note("\"" + fullScreen_->GetPlacement() + "\" is still showing; \"" + placement +
         "\" ignored");
    return;
  }
  ShowFullScreen(placement, p->seconds, std::move(onFinished));
}

void DesktopHost::ShowFullScreen(const std::string& placement, double seconds,
                                 AdFinished onFinished) {
  // The end time and the delayed call below use the same `seconds`: 15 s opened at 100 ends at
  // 115.
  fullScreen_ = std::make_unique<PlaceholderAd>(*this, placement, seconds, Now() + seconds);
  fullScreenFinished_ = std::move(onFinished);
  countdownCall_ = engine_.GetScheduler().After(
      seconds,
      [this] {
        // This call is already running, so its id is cleared first and EndFullScreen does not try
        // to cancel it.
        countdownCall_ = 0;
        EndFullScreen(true);
      },
      TimeClock::Real, this);
  Note("full-screen ad \"" + placement + "\" shown for " + ShortestDecimal(seconds) + " s");
  // Comes after `fullScreen_` is set, so a listener that asks IsGameSoundMuted gets the same
  // answer.
  if (muteListener_) muteListener_(true);
}

void DesktopHost::EndFullScreen(bool played) {
  // A second end finds no ad and does nothing, so a result is not delivered twice.
  if (!fullScreen_) return;
  Note("full-screen ad \"" + fullScreen_->GetPlacement() + (played ? "\" played" : "\" closed early"));
  // Cleared before the result goes out, so the callback can open another ad without being refused
  // as still showing. The log line above needs the placement name first.
  fullScreen_.reset();
  if (muteListener_) muteListener_(false);  // sound back before the game hears the result
  // Moved to a local because the callback may open a new ad, which stores its own callback in the
  // member.
  AdFinished finished = std::move(fullScreenFinished_);
  fullScreenFinished_ = nullptr;
  Scheduler& scheduler = engine_.GetScheduler();
  // After an early close the old countdown would otherwise still fire and could end a later ad as
  // played.
  if (countdownCall_ != 0) scheduler.Cancel(countdownCall_);
  countdownCall_ = 0;
  if (!finished) return;
  if (played) {
    finished(true);  // already on the main loop, in the countdown's delayed call
    return;
  }
  // Closing comes from the UI's input handling; the result follows on the main loop.
  scheduler.After(0, [finished] { finished(false); }, TimeClock::Real, this);
}

void DesktopHost::ClosePlacementAd(const std::string& placement) {
  // A name is looked up among banners and native ads alike; a full-screen ad is not closed here,
  // and an unknown name does nothing.
  if (banners_.erase(placement) > 0) Note("banner \"" + placement + "\" closed");
  if (natives_.erase(placement) > 0) Note("native ad \"" + placement + "\" closed");
}

void DesktopHost::OpenNativePlacementAd(const ScreenRect& area, const std::string& placement) {
  if (!IsPlacementReady(placement)) {
    Note("no native ad ready for \"" + placement + "\"; request ignored");
    return;
  }
  // Opening the same placement again replaces its area.
  natives_[placement] = area;
  Note("native ad \"" + placement + "\" shown");
}

void DesktopHost::ShowPrivacyPolicy() {
  // There is one page slot, so opening a page replaces the one showing.
  page_ = HostPage::PrivacyPolicy;
  Note("privacy policy shown");
}

void DesktopHost::ShowExitDialog() {
  page_ = HostPage::ExitDialog;
  Note("exit dialog shown");
}

void DesktopHost::ShowMoreGames() {
  page_ = HostPage::MoreGames;
  Note("more-games page shown");
}

void DesktopHost::QuitApplication() {
  Note("quit requested");
  engine_.RequestQuit();
}

void DesktopHost::SetPromotionItemVisible(bool visible) { promotionVisible_ = visible; }

void DesktopHost::SendPoint(const std::string& eventId) {
  log_.Append(kService, "point", eventId);
}

void DesktopHost::SendPoint(const std::string& eventId, const std::string& label) {
  log_.Append(kService, "point", eventId, {{"label", label}});
}

void DesktopHost::SendPoint(const std::string& eventId, const PointFields& fields) {
  // The map becomes a JSON object with one text member per field.
  log_.Append(kService, "point", eventId, nlohmann::json(fields));
}

void DesktopHost::ReportLevelStart(const std::string& levelName) {
  log_.Append(kService, "levelStart", levelName);
}

void DesktopHost::ReportLevelFinish(const std::string& levelName, const std::string& score) {
  log_.Append(kService, "levelFinish", levelName, {{"score", score}});
}

void DesktopHost::ReportLevelFail(const std::string& levelName, const std::string& score) {
  log_.Append(kService, "levelFail", levelName, {{"score", score}});
}

}  // namespace mb
