// Coins per level, the balance in the store, the payout of every kind of rewarded video and
// the rate prompt after chosen levels.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/game/Progress.h"
#include "tests/rewards/CompletionFixture.h"

namespace mb::test {
namespace {

using ::testing::Contains;

class CoinsTest : public CompletionFixture {};

// Index 1 is what tells the two kinds apart: 30 coins as a standard level, 25 as a bonus level. At
// index 6 both happen to pay 25.
struct LevelCoinsCase {
  int levelIndex;
  bool bonus;
  int coins;
};

TEST_F(CoinsTest, ALevelPaysTheBaseAndItsVariationABonusLevelItsOwnReward) {
  Start();
  // The level number modulo the three entries picks the variation, on a base of 20. Index 1 is
  // level 2, 2 % 3 = 2, so it pays 20 + 10 = 30; index 8 is level 9, 9 % 3 = 0, so it pays 20 + 0.
  Game().LevelRewardVariation = {0, 5, 10};
  Game().BonusLevelRewardCoinCount = 25;
  // Level numbers 7 and 9 (indexes 6 and 8) pick entries 1 and 0; a bonus level pays 25.
  for (const LevelCoinsCase& c : {LevelCoinsCase{6, false, 25}, LevelCoinsCase{8, false, 20},
                                  LevelCoinsCase{1, false, 30}, LevelCoinsCase{6, true, 25},
                                  LevelCoinsCase{1, true, 25}}) {
    Game().currentLevelIndex = c.levelIndex;
    Game().playingBonusLevel = c.bonus;
    EXPECT_EQ(Game().GetLevelWinCoinCount(), c.coins) << c.levelIndex << (c.bonus ? " bonus" : "");
  }
}

TEST_F(CoinsTest, AHugeBaseRewardSaturates) {
  Start();
  Game().BaseLevelRewardCoinCount = INT_MAX;
  // With a single entry the level number does not matter. INT_MAX + 7 does not fit an int, so the
  // sum has to stop at the limit.
  Game().LevelRewardVariation = {7};
  EXPECT_EQ(Game().GetLevelWinCoinCount(), INT_MAX);
}

TEST_F(CoinsTest, AddingStartsFromTheStoredBalanceNotTheCopy) {
  Start();
  store.SetInt(prefkeys::kEarnedCoins, 100);
  // The copy in memory is made to differ from the store on purpose: 100 + 25 gives the expected
  // 125, while starting from the copy would give 115.
  Game().EarnedCoins = 90;
  Game().AddCoinWinnings(25);
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), 125);
  EXPECT_EQ(Game().EarnedCoins, 125);
  EXPECT_EQ(Game().HudCoinCountText->GetText(), "125");
  EXPECT_EQ(Game().skinsUiCoinCountText->GetText(), "125");
}

struct SaturationCase {
  int stored;
  int added;
  int balance;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as a sum instead of
// raw bytes.
void PrintTo(const SaturationCase& c, std::ostream* out) {
  *out << c.stored << " + " << c.added;
}

class CoinSaturationTest : public CompletionFixture,
                           public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(CoinSaturationTest, TheBalanceNeverOverflows) {
  const SaturationCase c = GetParam();
  Start();
  // Stored after the start, so the game's own copy is out of date and the result can be right only
  // if the addition reads the store.
  store.SetInt(prefkeys::kEarnedCoins, c.stored);
  Game().AddCoinWinnings(c.added);
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), c.balance);
  EXPECT_EQ(Game().EarnedCoins, c.balance);
  EXPECT_EQ(Game().HudCoinCountText->GetText(), std::to_string(c.balance));
}

// The first sum would pass the upper limit by 20 and the third would fall 7 below the lower one. A
// debt is not raised to zero: -50 + 25 stays at -25.
INSTANTIATE_TEST_SUITE_P(Balances, CoinSaturationTest,
                         ::testing::Values(SaturationCase{INT_MAX - 5, 25, INT_MAX},
                                           SaturationCase{INT_MAX, INT_MAX, INT_MAX},
                                           SaturationCase{INT_MIN + 3, -10, INT_MIN},
                                           SaturationCase{-50, 25, -25},
                                           SaturationCase{0, 0, 0}));

TEST_F(CoinsTest, ACompletionOnAFullBalanceKeepsItFull) {
  // One below the limit, so the coins of level 1 cannot fit and the ordinary completion path has
  // to saturate too.
  store.SetInt(prefkeys::kEarnedCoins, INT_MAX - 1);
  Start();
  OwnEveryPack();
  CompleteLevel();
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), INT_MAX);
  EXPECT_EQ(Game().HudCoinCountText->GetText(), std::to_string(INT_MAX));
}

TEST_F(CoinsTest, TheTenTimesCountSaturates) {
  Start();
  // Ten times a fifth of INT_MAX is about twice what an int holds, so the product must be limited
  // before it becomes text.
  Game().winnings = INT_MAX / 5;
  Game().ShowNextLevelControls(false);
  EXPECT_EQ(Game().BonusLevel10xButtonCoinCount->GetText(), std::to_string(INT_MAX));
}

TEST_F(CoinsTest, EveryPayoutSetsTheGameBackToNormalSpeed) {
  Start();
  // The last kind is one the payout does not know; the speed must come back for it as well, with
  // and without a reward.
  for (const char* kind : {"bonus", "skip", "coins", "gift", "something else"}) {
    for (bool reward : {false, true}) {
      // Stopped again in each round, otherwise the first payout would hide a later one that leaves
      // the game paused.
      engine->SetTimeScale(0);
      Game().rewardedVideoType = kind;
      Game().RewardVideoFinalResponseEvent(reward);
      EXPECT_EQ(engine->GetTimeScale(), 1.0f) << kind;
    }
  }
}

TEST_F(CoinsTest, TheCoinVideoPaysOnlyWithItsReward) {
  Start();
  store.SetInt(prefkeys::kEarnedCoins, 50);
  Game().rewardedVideoType = "coins";
  // The video closed early comes first, and the kind is not set again afterwards: a refusal must
  // leave balance and counter as they were.
  Game().RewardVideoFinalResponseEvent(false);
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), 50);
  EXPECT_EQ(store.GetInt(prefkeys::kCoinRvCount, 0), 0);
  Game().RewardVideoFinalResponseEvent(true);
  // The reward is 200 coins on top of the stored 50.
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), 250);
  EXPECT_EQ(StoredInt(prefkeys::kCoinRvCount), 1);
  EXPECT_THAT(fakes.analytics.GetLog().GetLines(), Contains("SendDesignEvent(CoinRvWatched, 1)"));
  EXPECT_THAT(fakes.remoteSettings.GetLog().GetLines(), Contains("TrackDesign(RewardVideoWatched, GetCoins)"));
}

TEST_F(CoinsTest, TheSkipKindSkipsTheLevelOnlyWithItsReward) {
  Start();
  Game().rewardedVideoType = "skip";
  Game().RewardVideoFinalResponseEvent(false);
  EXPECT_EQ(store.GetInt(prefkeys::kCurrentLevel, 0), 0);
  Game().RewardVideoFinalResponseEvent(true);
  EXPECT_EQ(StoredInt(prefkeys::kCurrentLevel), 1);
  // The stored index counts from 0 and the label from 1, so index 1 reads as level 2.
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 2");
}

TEST_F(CoinsTest, TheBonusKindPaysTheTenTimesRewardOrGoesOn) {
  Start();
  OwnEveryPack();
  CompleteLevel();
  const int coins = StoredInt(prefkeys::kEarnedCoins);
  // Taken before the payout, because the payout moves on to the next level, whose number may pick
  // another variation.
  const int perLevel = Game().GetLevelWinCoinCount();
  Game().rewardedVideoType = "bonus";
  Game().RewardVideoFinalResponseEvent(true);
  // Completion has already paid the level once, so nine more shares make ten: 25 + 9 * 25 = 250
  // for level 1.
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), coins + 9 * perLevel);
  EXPECT_FALSE(Game().levelComplete) << "the next level starts at once";
}

TEST_F(CoinsTest, AnUnknownKindPaysNothing) {
  Start();
  OwnEveryPack();
  CompleteLevel();
  const int coins = StoredInt(prefkeys::kEarnedCoins);
  Game().rewardedVideoType = "Coins";  // compared exactly
  Game().RewardVideoFinalResponseEvent(true);
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), coins);
  // An unknown kind does not lead on either: the won level stays complete and no new one is
  // loaded.
  EXPECT_TRUE(Game().levelComplete);
}

TEST_F(CoinsTest, ThePayoutIsWrittenToTheDebugLogWhenItIsOn) {
  Start();
  Game().EnableDebugText = true;
  Game().rewardedVideoType = "none";
  Game().RewardVideoFinalResponseEvent(false);
  EXPECT_NE(Game().debugText->GetText().find("RewardVideoFinalResponseEvent called... rewardGiven: False"),
            std::string::npos);
}

struct RateCase {
  int storedLevel;
  bool bonus;
  // User-facing level numbers, counted from 1 across passes, unlike storedLevel, which is an index
  // from 0.
  std::vector<int> rateAfter;
  int prompts;
};

void PrintTo(const RateCase& c, std::ostream* out) {
  *out << "stored level " << c.storedLevel << (c.bonus ? " bonus" : "");
}

class RatePromptTest : public CompletionFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTest, OpensWhenTheControlsAfterAListedLevelAppear) {
  const RateCase c = GetParam();
  // Resized before Start, which builds the game from this content. With 12 templates, index 11
  // ends the pass, and its completion is compared as number 13 and not 12.
  content.levels.resize(12);  // the cases are written for a pass of 12 level templates
  content.skinLevels.resize(12);
  store.SetInt(prefkeys::kCurrentLevel, c.storedLevel);
  if (c.bonus) store.SetInt(prefkeys::kPlayBonusLevel, 1);
  Start();
  // Replaced once the game exists and before the level is won, since the list is consulted when
  // the next-level controls appear.
  Game().RateOnCompletionOfTheseLevels = c.rateAfter;
  CompleteLevel();
  // No pack is owned here, so the gift meter runs first and the controls that bring the prompt
  // come after it. After the tenth level the bonus offer takes their place, hence no prompt.
  RunGiftMeter();
  RunSeconds(1.5);
  EXPECT_EQ(fakes.ratePrompt.GetLog().Count("ForceShow"), c.prompts);
}

// Levels 5 and 6 are indexes 4 and 5; after the last template (index 11) the number is
// already the next level's, 13; after a bonus level or the tenth level, never.
INSTANTIATE_TEST_SUITE_P(Levels, RatePromptTest,
                         ::testing::Values(RateCase{4, false, {5, 15, 40}, 1},
                                           RateCase{3, false, {5, 15, 40}, 0},
                                           RateCase{4, true, {5, 15, 40}, 0},
                                           RateCase{9, false, {10}, 0},
                                           RateCase{11, false, {12}, 0},
                                           RateCase{11, false, {13}, 1}));

}  // namespace
}  // namespace mb::test
