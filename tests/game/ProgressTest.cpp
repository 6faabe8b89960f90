/*
 * Checks the stored progress against an in-memory store, where a test can plant raw values under
 * the keys and look at what is written back. Plain reads leave the store as it is, even when they
 * replace an index out of range by 0. The Advance and Take calls also write the next position, so
 * calling them twice moves on twice. The price and key helpers at the end need no store.
 */
#include "src/game/Progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace mb {
namespace {

class ProgressTest : public ::testing::Test {
 protected:
  // Must stay above `progress`, which is given the store on construction: members are built in the
  // order of their declaration. Each test gets a new fixture object and so starts with an empty
  // store.
  MemoryPrefStore store;
  Progress progress{store};
};

TEST_F(ProgressTest, EmptyStoreReadsEveryDefaultAndWritesNothing) {
  EXPECT_EQ(progress.GetCurrentLevel(), 0);
  EXPECT_EQ(progress.GetGameIterationCount(), 0);
  EXPECT_EQ(progress.GetEarnedCoins(), 0);
  EXPECT_EQ(progress.GetRandomPurchaseCount(), 0);
  EXPECT_FALSE(progress.GetPlayBonusLevel());
  EXPECT_EQ(progress.GetCurrentBonusLevel(), 0);
  EXPECT_FALSE(progress.GetSkinMode());
  EXPECT_EQ(progress.GetCurrentSkinID(), 0);
  EXPECT_EQ(progress.GetWinTextIndex(), 0);
  EXPECT_EQ(progress.GetGiftRevealProgress(), 0);
  EXPECT_EQ(progress.GetCoinRvCount(), 0);
  EXPECT_EQ(progress.GetGiftRvSkinAcquiredCount(), 0);
  EXPECT_FALSE(progress.HasEnableHaptic());
  EXPECT_FALSE(progress.GetEnableHaptic());  // 0 on read until creation writes 1
  EXPECT_FALSE(progress.IsSkinAcquired(3));
  EXPECT_FALSE(progress.WasSkinPrevSelected(3));
  EXPECT_FALSE(progress.HasNewUser());
  // Checked last, after the getters above have run, so that a getter that saved its default would
  // be caught.
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(ProgressTest, WritesUseTheExactKeyNamesAndValues) {
  progress.SetCurrentLevel(7);
  progress.SetGameIterationCount(2);
  progress.AddCoins(20);
  progress.IncrementRandomPurchaseCount();
  progress.SetPlayBonusLevel(true);
  progress.SetSkinMode(true);
  progress.SetCurrentSkinID(4);
  progress.SetGiftRevealProgress(65);
  progress.IncrementCoinRvCount();
  progress.IncrementGiftRvSkinAcquiredCount();
  progress.SetEnableHaptic(true);
  progress.SetSkinAcquired(7);
  progress.SetSkinPrevSelected(4);
  progress.SetNewUser();
  // Compares the whole store, so an extra or misspelled key fails as well. The entries are
  // expected in key order and not in the order of the calls. Flags are stored as 1, except
  // NewUser, which holds the text "true".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"CoinRvCount", "1"},       {"CurrentLevel", "7"},     {"CurrentSkinID", "4"},
      {"EarnedCoins", "20"},      {"EnableHaptic", "1"},     {"GameIterationCount", "2"},
      {"GiftRevealProgress", "65"}, {"GiftRvSkinAcquiredCount", "1"}, {"NewUser", "true"},
      {"PlayBonusLevel", "1"},    {"RandomPurchaseCount", "1"}, {"SkinAcquired_7", "1"},
      {"SkinMode", "1"},          {"SkinPrevSelected_4", "1"},
  };
  EXPECT_EQ(store.Entries(), expected);
  EXPECT_EQ(store.GetString("NewUser"), "true");
}

TEST_F(ProgressTest, CoinsAreReadFromTheStoreBeforeEveryChange) {
  store.SetInt("EarnedCoins", 100);
  EXPECT_EQ(progress.AddCoins(25), 125);
  store.SetInt("EarnedCoins", 10);  // changed behind our back: the store is the authority
  EXPECT_EQ(progress.DeductCoins(30), -20);  // not clamped at 0
  EXPECT_EQ(store.GetInt("EarnedCoins"), -20);
  store.SetInt("EarnedCoins", INT_MAX - 1);
  EXPECT_EQ(progress.AddCoins(10), INT_MAX);  // saturates instead of overflowing
}

TEST_F(ProgressTest, LevelIndexBeyondTheListIsTreatedAsZeroAndLogged) {
  // Declared before the capture, whose callback refers to it, so that it is destroyed after the
  // capture. The callback copies each line into a string because a string_view does not own its
  // text.
  std::vector<std::string> lines;
  Log::Capture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // With 12 levels, 11 is the last valid index; 12 is the first that falls back to 0, as does any
  // negative one here.
  const std::pair<int, int> cases[] = {{0, 0}, {5, 5}, {11, 11}, {12, 0}, {40, 0}, {-1, 0}};
  for (const auto& [stored, played] : cases) {
    store.SetInt("CurrentLevel", stored);
    EXPECT_EQ(progress.GetLevelIndex(12), played) << stored;
  }
  store.SetInt("CurrentLevel", 40);
  // The loop above has logged its own fallbacks; clearing them lets the count below stand for a
  // single read.
  lines.clear();
  EXPECT_EQ(progress.GetLevelIndex(12), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("CurrentLevel 40"), std::string::npos);
  EXPECT_EQ(store.GetInt("CurrentLevel"), 40);  // only read; the next completion rewrites it
}

TEST_F(ProgressTest, AdvancingWrapsToANewPassAfterTheLastLevel) {
  store.SetInt("CurrentLevel", 98);
  // Of 100 levels, 99 is the last. The first call goes from 98 to 99, and the second wraps to 0
  // and raises the pass count from 0 to 1.
  EXPECT_EQ(progress.AdvanceAfterCompletion(100, 0).levelIndex, 99);
  const Progress::Position wrapped = progress.AdvanceAfterCompletion(100, 0);
  EXPECT_EQ(wrapped.levelIndex, 0);
  EXPECT_EQ(wrapped.iterationCount, 1);
  EXPECT_EQ(store.GetInt("CurrentLevel"), 0);
  EXPECT_EQ(store.GetInt("GameIterationCount"), 1);
  // Index 0 in pass 1 is shown as 0 + 1 * 100 + 1 = 101, so the number the player sees goes on
  // rising after a wrap.
  EXPECT_EQ(UserFacingLevelNumber(0, 1, 100), 101);

  // A stored index beyond the list plays level 0, so completing it goes on to level 1.
  Log::Capture quiet([](LogLevel, std::string_view) {});
  store.SetInt("CurrentLevel", 250);
  EXPECT_EQ(progress.AdvanceAfterCompletion(100, 1).levelIndex, 1);
  EXPECT_EQ(store.GetInt("GameIterationCount"), 1);
}

TEST_F(ProgressTest, SkipStartsThePassOverWithoutCountingIt) {
  store.SetInt("CurrentLevel", 11);
  store.SetInt("GameIterationCount", 3);
  // Skipping the last of 12 levels wraps to 0 like a completion does, but the pass count stays at
  // 3.
  EXPECT_EQ(progress.AdvanceBySkip(12), 0);
  EXPECT_EQ(store.GetInt("GameIterationCount"), 3);
}

TEST_F(ProgressTest, BonusQueueCyclesAndRestartsOutOfRange) {
  // With 3 bonus levels, a stored 2 plays 2 and saves 3, which is out of range. The wrap happens
  // when the value is next taken and not when it is saved, as the case of a stored 3 shows.
  const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {3, 0}, {9, 0}, {-4, 0}};
  for (const auto& [stored, played] : cases) {
    store.SetInt("CurrentBonusLevel", stored);
    EXPECT_EQ(progress.TakeBonusLevelIndex(3), played) << stored;
    EXPECT_EQ(store.GetInt("CurrentBonusLevel"), played + 1) << stored;
  }
}

TEST_F(ProgressTest, WinTextCycleFallsBackToZero) {
  // 5 is one past the last of five texts, so it is taken as 0 and the cycle goes on with 1.
  store.SetInt("WinTextIndex", 5);
  EXPECT_EQ(progress.TakeWinTextIndex(5), 0);
  EXPECT_EQ(store.GetInt("WinTextIndex"), 1);
  EXPECT_EQ(progress.TakeWinTextIndex(5), 1);
  EXPECT_EQ(store.GetInt("WinTextIndex"), 2);
}

TEST(ProgressPriceTest, RandomUnlockPriceGrowsPerPurchase) {
  EXPECT_EQ(RandomUnlockPrice(300, 50, 0), 300);
  // 300 + 2 * 50 = 400. With INT_MAX purchases the sum would overflow, so the price stops at
  // INT_MAX.
  EXPECT_EQ(RandomUnlockPrice(300, 50, 2), 400);
  EXPECT_EQ(RandomUnlockPrice(300, 50, INT_MAX), INT_MAX);
  EXPECT_EQ(SkinAcquiredKey(7), "SkinAcquired_7");
  EXPECT_EQ(SkinPrevSelectedKey(12), "SkinPrevSelected_12");
}

}  // namespace
}  // namespace mb
