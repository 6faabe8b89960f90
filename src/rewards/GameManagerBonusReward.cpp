// GameManager's ten-times reward: after a completed level a rewarded video pays the level's
// coins nine times more (ten times in all), or the no-thanks text leads on without it.

#include <climits>
#include <cstdint>

#include "engine/core/Activation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/GameManagerCompleteParts.h"
#include "src/rewards/BonusMotion.h"
#include "src/rewards/RewardParts.h"
#include "src/services/AdNames.h"

namespace mb {
namespace {

/// Extra coins of the ten-times reward: nine times the level's, saturated at the int range.
int NineTimes(int coins) {
  const std::int64_t w = std::int64_t{coins} * 9;
  if (w > INT_MAX) return INT_MAX;
  if (w < INT_MIN) return INT_MIN;
  return static_cast<int>(w);
}

}  // namespace

void GameManager::ShowRewardAdForBonusLevel() {
  bonus::HideTenTimesChoice(*this);
  // The placement follows the level's kind (isBonusLevel), the amount follows playingBonusLevel.
  const char* placement = isBonusLevel ? AdNames::gold_qtvk : AdNames::double_qtvk;
  const int generation = beadsGeneration;
  const bool started = myAD.OpenVideo(placement, [this, generation](bool played) {
    // An answer after the player went on by the no-thanks text belongs to a level left behind.
    if (generation != beadsGeneration) {
      Log::Info("the ten-times video answered after its level was left; ignored");
      return;
    }
    CallBackAdForBonusLevel(played);
  });
  // The button showed while a video was ready; should none be ready now, the bridge would
  // never call back and, with both choices hidden, the panel would offer no way on. It counts
  // as a video that ended without the reward.
  if (!started) {
    CallBackAdForBonusLevel(false);
    return;
  }
  // Every answer loads a level, so an unchanged generation after the wait means none came;
  // the no-thanks text then fades in again as after completion.
  rewards::AfterRealSeconds(*this, rewards::kUnansweredVideoWait, [this, generation] {
    if (generation != beadsGeneration || !levelComplete) return;
    Log::Info("the ten-times video has not answered; the no-thanks text is offered again");
    complete::FadeInNoThanksText(*this);
  });
}

void GameManager::CallBackAdForBonusLevel(bool isTrue) {
  rewardedVideoType = "bonus";
  RewardVideoFinalResponseEvent(isTrue);
}

void GameManager::RewardVideoForBonusLevelComplete(bool isCompleted) {
  if (!isCompleted) {
    GoToNextLevel();
    return;
  }
  int extra = 0;
  if (playingBonusLevel) {
    extra = NineTimes(BonusLevelRewardCoinCount);
    bonus::TrackVideoWatched(*this, "BonusLevel10xMultiplier");
  } else {
    // Computed now: after the last level of a pass it already counts the next level's number.
    extra = NineTimes(GetLevelWinCoinCount());
    bonus::TrackVideoWatched(*this, "StandardLevel10xMultiplier");
  }
  AddCoinWinnings(extra);
  Reset();
  LoadLevel();
}

void GameManager::SkipBonusLevelButton() {
  Log::Info("SkipBonusLevelButton");
  if (services.ads) services.ads->OpenPlacementAd(AdNames::Plaque_GameWin);
  Show(BonusLevel10xButton, false);
  Show(SkipBonusLevelRewardText, false);
  if (playingBonusLevel) bonus::SlideOfferPanelAway(*this);
  GoToNextLevel();
}

}  // namespace mb
