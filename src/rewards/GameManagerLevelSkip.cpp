// GameManager's rewarded level skip: the skip button of the playing screen, shown when its
// video is ready, passes over the level being played once the video has played to its end.

#include "engine/core/Activation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/rewards/BonusMotion.h"
#include "src/rewards/RewardParts.h"
#include "src/services/AdNames.h"

namespace mb {

void GameManager::ShowRewardAdForLevelSkip() {
  Show(SkipButton, false);
  const bool started = myAD.OpenVideo(AdNames::pass_qtvk, [this](bool played) { CallBack_LevelSkip(played); });
  // No ad ready any more: like a video closed early, the level goes on without the button.
  if (!started) {
    CallBack_LevelSkip(false);
  }
}

void GameManager::CallBack_LevelSkip(bool isTrue) {
  rewardedVideoType = "skip";
  RewardVideoFinalResponseEvent(isTrue);
}

void GameManager::RewardVideoForLevelSkipComplete(bool isCompleted) {
  if (!isCompleted) return;
  bonus::TrackVideoWatched(*this, "LevelSkip");
  // The pass stays; no coins, gift progress or bonus offer come with a skip.
  Progress(Prefs()).AdvanceBySkip(static_cast<int>(levels.size()));
  // A skip taken over the bonus offer leaves the level the offer was made after: the offer
  // goes with it, as it does when accepted, instead of staying over the next level.
  if (BonusOfferHasCome()) {
    bonus::ShowOfferAdSlot(*this, false);
    bonus::SlideOfferPanelAway(*this);
  }
  // The next level waits for its own first tap, with the prompt alone.
  rewards::HideColorButtons(*this);
  Reset();
  LoadLevel();
}

bool GameManager::BonusOfferHasCome() const {
  // The offer waits below the screen at its start position until it slides in.
  if (!BonusLevelOfferPanel || !BonusLevelOfferPanelStartPosition) return false;
  const Vec2 at = BonusLevelOfferPanel->GetAnchoredPosition();
  const Vec2 start = BonusLevelOfferPanelStartPosition->GetAnchoredPosition();
  return at.x != start.x || at.y != start.y;
}

void GameManager::RewardVideoLoaded(bool isLoaded) {
  Show(SkipButton, isLoaded);
  EnableButtonState(skinsUiWatchRVButtonImages, isLoaded);
}

}  // namespace mb
