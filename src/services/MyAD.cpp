/*
 * Puts the game's ad requests to the bridge and reports the steps of a rewarded video as points,
 * through a GameTJ made on the spot. IsVideoReady and OpenVideo each ask the bridge afresh, so a
 * yes from the first does not promise a start from the second. No method remembers which ads are
 * open.
 */
#include "src/services/MyAD.h"

#include "engine/core/Log.h"
#include "src/services/AdNames.h"
#include "src/services/GameTJ.h"
#include "src/services/HostAds.h"

namespace mb {
namespace {

void Note(const std::string& line) { Log::Info("==================> " + line); }

}  // namespace

bool MyAD::IsVideoReady(const std::string& adName, bool reportShown) const {
  const bool ready = ads_ && ads_->IsPlacementReady(adName);
  if (ready && reportShown) GameTJ(points_).VideoAD_Show(adName);
  Note("IsVideoReady : " + adName + " " + (ready ? "True" : "False"));
  return ready;
}

bool MyAD::OpenVideo(const std::string& adName, VideoFinished onPlayed) {
  Note("OpenVideo : " + adName);
  // Sent before the readiness check, so a request that then returns false has still been counted
  // as a play.
  GameTJ(points_).VideoAD_Play(adName);
  if (!ads_ || !ads_->IsPlacementReady(adName)) {
    Note("OpenVideo : " + adName + " cannot start, no ad ready");
    return false;
  }
  struct InFlight {
    VideoFinished onPlayed;
    bool ended = false;
  };
  // Shared because std::function may be copied: every copy of the callback must see the same
  // `ended` flag.
  auto video = std::make_shared<InFlight>(InFlight{std::move(onPlayed)});
  std::weak_ptr<char> alive = alive_;
  // Copied so that the callback never reads `this`, which may be gone by then; the points object
  // must outlive the video.
  HostPoints* points = points_;
  ads_->OpenPlacementAd(adName, [video, alive, points, adName](bool played) {
    // A bridge that reports twice must not pay twice.
    if (video->ended) return;
    video->ended = true;
    GameTJ tj(points);
    if (played) {
      tj.VideoAD_Success(adName);
    } else {
      tj.VideoAD_Fail(adName);
    }
    // The points above go out even after the facade has gone.
    if (!alive.expired() && video->onPlayed) video->onPlayed(played);
  });
  return true;
}

void MyAD::OpenPlaqueByLevel(const std::string& adName, int level) {
  if (level < 0 || adName.empty() || !ads_) return;
  if (ads_->IsPlacementOpenInLevel(adName, level)) ads_->OpenPlacementAd(adName);
}

void MyAD::OpenPlaque(const std::string& adName) {
  if (adName.empty()) return;
  Note("OpenPlaque : " + adName);
  if (ads_) ads_->OpenPlacementAd(adName);
}

void MyAD::ClosePlaque(const std::string& adName) {
  if (adName.empty()) return;
  Note("ClosePlaque : " + adName);
  if (ads_) ads_->ClosePlacementAd(adName);
}

void MyAD::OpenBanner() {
  Note("OpenBanner : ");
  if (ads_) ads_->OpenPlacementAd(AdNames::Banner);
}

void MyAD::CloseBanner() {
  Note("CloseBanner : ");
  if (ads_) ads_->ClosePlacementAd(AdNames::Banner);
}

}  // namespace mb
