// GameManager's one payout of rewarded videos: every video's callback names its kind in
// rewardedVideoType and hands its result here.

#include <string>
#include <utility>

#include "engine/core/Activation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/rewards/RewardParts.h"
#include "src/ui/ButtonPulseController.h"

namespace mb {

// Time runs again before any branch, whatever the result. The kind is compared exactly with four
// strings; any other value, the empty one included, pays nothing.
void GameManager::RewardVideoFinalResponseEvent(bool rewardGiven) {
  GetEngine().SetTimeScale(1);
  if (EnableDebugText) {
    WriteToDebugText(std::string("RewardVideoFinalResponseEvent called... rewardGiven: ") +
                     (rewardGiven ? "True" : "False"));
  }
  if (rewardedVideoType == "bonus") {
    RewardVideoForBonusLevelComplete(rewardGiven);
  } else if (rewardedVideoType == "skip") {
    RewardVideoForLevelSkipComplete(rewardGiven);
  } else if (rewardedVideoType == "coins") {
    rewards::PayCoinVideo(*this, rewardGiven);
  } else if (rewardedVideoType == "gift") {
    // The other three kinds pass the flag on, but the gift kind splits here: an unearned gift
    // takes the same path as a press of the lose-the-gift button.
    if (rewardGiven) {
      rewards::PayGiftVideo(*this);
    } else {
      OnLoseTheGiftButtonPressed();
    }
  }
}

namespace rewards {

void PayCoinVideo(GameManager& gm, bool rewardGiven) {
  Log::Info("coins111");
  // An unearned coin video leaves the winnings, the pulse and the watch count as they were.
  if (!rewardGiven) return;
  gm.AddCoinWinnings(gm.WatchRVRewardAmount);
  gm.RefreshSkinsUI(true);
  if (gm.skinsUiWatchRVButton && gm.skinsUiWatchRVButton->IsActiveSelf()) StopPulse(gm.skinsUiWatchRVButton);
  // The count goes up whether or not an analytics service is set; the event only carries the
  // number returned.
  const int watched = Progress(gm.Prefs()).IncrementCoinRvCount();
  if (gm.services.analytics) {
    gm.services.analytics->SendDesignEvent("CoinRvWatched", static_cast<float>(watched));
  }
  if (gm.services.remoteSettings) {
    gm.services.remoteSettings->TrackDesign("RewardVideoWatched", "GetCoins");
  }
}

// Both routes use the real clock, so a time scale of 0 does not hold the call back. Both also tie
// it to the game: the tween through its link, the scheduler through the owner passed last.
void AfterRealSeconds(GameManager& gm, float seconds, std::function<void()> call) {
  if (TweenRunner* tweens = gm.GetEngine().Find<TweenRunner>()) {
    // Linked to the game's object so that it never outlives it.
    tweens->DelayedCall(seconds, std::move(call), TimeClock::Real).SetLink(&gm.GetGameObject());
  } else {
    gm.GetEngine().GetScheduler().After(seconds, std::move(call), TimeClock::Real, &gm);
  }
}

void HideColorButtons(GameManager& gm) {
  for (const UIButtonConfig& layout : gm.uiButtonConfigs) Show(layout.buttonConfigPanel, false);
}

void StartPulse(GameObject* button) {
  if (!button) return;
  if (auto* pulse = button->GetComponent<ButtonPulseController>()) pulse->InitPulse();
}

// Null is accepted, so callers can pass an unset field; PayCoinVideo tests its button first only
// because it calls IsActiveSelf on it.
void StopPulse(GameObject* button) {
  if (!button) return;
  if (auto* pulse = button->GetComponent<ButtonPulseController>()) pulse->StopPulse();
}

}  // namespace rewards
}  // namespace mb
