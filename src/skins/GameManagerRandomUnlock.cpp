// GameManager's random unlock and coin video of the skins panel: a roulette over the packs
// still to be won that ends on the won pack, the price charged at its end, and the video
// that pays coins.

#include <string>

#include "engine/core/Activation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/rewards/RewardParts.h"
#include "src/services/AdNames.h"
#include "src/skins/SkinSelectButtonController.h"

namespace mb {
namespace {

constexpr int kRouletteSteps = 24;          ///< highlight jumps before the final rest
constexpr float kRouletteStepSeconds = 0.125f;

}  // namespace

void GameManager::OnSelectRandomSkinSelected() {
  Log::Info("111");
  if (randomSkinSelectionInProgress) return;
  Log::Info("2222");
  rewards::StopPulse(skinsUiUnlockRandomButton);
  // The store is the authority on the balance; the copy in memory follows it.
  EarnedCoins = Progress(Prefs()).GetEarnedCoins();
  if (EarnedCoins < nextRandomUnlockAmount) return;
  Log::Info("3333");
  randomCandidates.clear();
  for (SkinSelectButtonController* button : skinSelectButtons) {
    if (button && button->IsBound() && button->isAvailableForRandomSelection) randomCandidates.push_back(button);
  }
  auto* runner = GetEngine().Find<TweenRunner>();
  if (randomCandidates.empty() || !runner) return;
  randomSkinSelectionInProgress = true;
  preventSkinsUiFromClosing = true;
  Log::Info("4444");
  const int count = static_cast<int>(randomCandidates.size());
  randomSelection_ = runner->CreateSequence();
  Log::Info("555");
  int drawn = 0;
  for (int step = 0; step < kRouletteSteps; ++step) {
    drawn = GetEngine().GetRandom().Range(0, count);
    randomSelection_.AppendInterval(kRouletteStepSeconds);
    randomSelection_.AppendCallback([this, drawn] { SetRandomSelectedSkinButton(drawn); });
  }
  Log::Info("666");
  randomSelection_.AppendInterval(kRouletteStepSeconds);
  randomSelection_.AppendCallback([this, drawn] { DoFinalRandomSelectedSkinButton(drawn); });
  randomSelection_.AppendCallback([this] { CompleteRandomSelectionProcess(); });
  Log::Info("77777");
}

void GameManager::SetRandomSelectedSkinButton(int index) {
  for (std::size_t i = 0; i < randomCandidates.size(); ++i) {
    randomCandidates[i]->ClearRandomSelected();
    if (static_cast<int>(i) == index) randomCandidates[i]->SetRandomSelected();
  }
}

void GameManager::DoFinalRandomSelectedSkinButton(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= randomCandidates.size()) return;
  randomCandidates[static_cast<std::size_t>(index)]->AquireAndSelectThisSkin();
}

void GameManager::CompleteRandomSelectionProcess() {
  DeductCoinsForPurchase(nextRandomUnlockAmount);
  const int count = Progress(Prefs()).IncrementRandomPurchaseCount();
  RandomPurchaseCount = count;
  nextRandomUnlockAmount =
      RandomUnlockPrice(StartingRandomPurchaseAmount, RandomPurchaseIncrementAmount, RandomPurchaseCount);
  if (skinsUnlockRandomButtonCoinCountText) {
    skinsUnlockRandomButtonCoinCountText->SetText(std::to_string(nextRandomUnlockAmount));
  }
  if (services.analytics) services.analytics->SendDesignEvent("RandomSkinPurchased", static_cast<float>(count));
  if (services.remoteSettings) services.remoteSettings->TrackDesign("RandomSkinPurchased", std::to_string(count));
  triggerLevelReloadOnSkinsUiClose = true;
  RefreshSkinsUI(true);
  randomSkinSelectionInProgress = false;
  preventSkinsUiFromClosing = false;
}

void GameManager::DeductCoinsForPurchase(int purchaseAmount) {
  Progress progress(Prefs());
  // The press checked the stored balance; should it have fallen since, the charge stops
  // at 0 rather than leave a debt.
  const int stored = progress.GetEarnedCoins();
  const int charge = stored >= purchaseAmount ? purchaseAmount : (stored > 0 ? stored : 0);
  if (charge != purchaseAmount) Log::Warning("the balance fell below the price during the unlock");
  const int balance = progress.DeductCoins(charge);
  EarnedCoins = balance;
  const std::string text = std::to_string(balance);
  if (HudCoinCountText) HudCoinCountText->SetText(text);
  if (skinsUiCoinCountText) skinsUiCoinCountText->SetText(text);
  RefreshSkinsUI(false);
}

void GameManager::OnWatchRVForCoinsSelected() {
  const bool started = myAD.OpenVideo(AdNames::shop_qtvk, [this](bool played) { Get_200_CoinsCallBack(played); });
  // No ad ready any more: the button goes until a refresh finds one again.
  if (!started) {
    Show(skinsUiWatchRVButton, false);
  }
}

void GameManager::Get_200_CoinsCallBack(bool isTrue) {
  rewardedVideoType = "coins";
  RewardVideoFinalResponseEvent(isTrue);
}

}  // namespace mb
