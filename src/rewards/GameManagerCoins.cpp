// GameManager's coins: the reward of a level, the balance kept in the store, and the rate
// prompt after chosen levels.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

int SaturatedSum(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// The variation entry of a level number; a number below 0 (a damaged pass count) still
// names an entry.
int VariationFor(const std::vector<int>& variation, int levelNumber) {
  if (variation.empty()) return 0;  // the content must list some; a missing list adds none
  const auto count = static_cast<std::int64_t>(variation.size());
  const std::int64_t index = ((std::int64_t{levelNumber} % count) + count) % count;
  return variation[static_cast<std::size_t>(index)];
}

}  // namespace

int GameManager::GetLevelWinCoinCount() const {
  if (playingBonusLevel) return BonusLevelRewardCoinCount;
  return SaturatedSum(BaseLevelRewardCoinCount,
                      VariationFor(LevelRewardVariation, GetUserFacingLevelNumber()));
}

void GameManager::AddCoinWinnings(int wonCount) {
  // The stored balance is the authority, not the copy in memory; the sum saturates.
  const int balance = Progress(Prefs()).AddCoins(wonCount);
  EarnedCoins = balance;
  const std::string text = std::to_string(balance);
  if (HudCoinCountText) HudCoinCountText->SetText(text);
  if (skinsUiCoinCountText) skinsUiCoinCountText->SetText(text);
  RefreshSkinsUI(false);
}

void GameManager::CheckAppRater() {
  const int number = GetUserFacingLevelNumber();
  for (int level : RateOnCompletionOfTheseLevels) {
    if (level != number) continue;
    if (services.ratePrompt) services.ratePrompt->ForceShow();
    return;
  }
}

}  // namespace mb
