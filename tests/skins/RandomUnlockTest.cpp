// The random unlock and the coin video of the skins panel, through the pointer: the price,
// the roulette and the pack it ends on, the charge, the closing it refuses, and the video's
// payout.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/skins/SkinsPanelFixture.h"
#include "tests/support/ShownToasts.h"

namespace mb::test {
namespace {

constexpr double kRouletteSeconds = 25 * 0.125;

// Plays purchases by tapping the panel and reads the outcome from pack states, stored values and
// texts. The winner is random, so tests that need it watch the highlight or read the stored id.
class RandomUnlockTest : public SkinsPanelFixture {
 protected:
  /// The candidates that carry the highlight right now.
  std::vector<int> Highlighted(const std::vector<int>& candidates) {
    std::vector<int> lit;
    for (int id : candidates) {
      // The state is checked as well, because a selected pack is outlined too and would otherwise
      // count as highlighted.
      if (StateOf(id) == State::Unaquired && Outlined(id)) lit.push_back(id);
    }
    return lit;
  }
  /// Runs the roulette frame by frame; returns the last candidate highlighted before the end.
  int WatchRoulette(const std::vector<int>& candidates) {
    int last = -1;
    // The limit of 400 frames is more than 6 seconds at 60 frames a second, about twice the
    // roulette's length. A roulette that never ends thus fails the check below instead of looping
    // forever.
    for (int frame = 0; frame < 400 && Game().IsRandomSkinSelectionInProgress(); ++frame) {
      const std::vector<int> lit = Highlighted(candidates);
      EXPECT_LE(lit.size(), 1u) << "one highlight at a time";
      // Frames without a highlight keep the earlier value. The result is -1 if no candidate was
      // lit at all.
      if (!lit.empty()) last = lit.front();
      RunFrames(1);
    }
    EXPECT_FALSE(Game().IsRandomSkinSelectionInProgress());
    return last;
  }
  std::string PriceText() { return Game().skinsUnlockRandomButtonCoinCountText->GetText(); }
};

// A balance equal to the price is enough: 300 - 300 leaves 0. The first purchase raises the price
// from 300 to 350, which 0 coins cannot cover, so the button ends up dimmed.
TEST_F(RandomUnlockTest, ThePriceLeavesNothingOfAnExactBalanceAndRises) {
  StartWith(300);
  OpenPanel();
  EXPECT_EQ(PriceText(), "300");
  TapUnlock();
  EXPECT_TRUE(Game().IsRandomSkinSelectionInProgress());
  EXPECT_EQ(StoredInt("EarnedCoins"), 300) << "charged at the end, not at the press";
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_FALSE(Game().IsRandomSkinSelectionInProgress());
  EXPECT_EQ(StoredInt("EarnedCoins"), 0);
  EXPECT_EQ(Game().EarnedCoins, 0);
  EXPECT_EQ(Game().skinsUiCoinCountText->GetText(), "0");
  EXPECT_EQ(Game().HudCoinCountText->GetText(), "0");
  EXPECT_EQ(StoredInt("RandomPurchaseCount"), 1);
  EXPECT_EQ(PriceText(), "350");
  EXPECT_EQ(DesignEvents("RandomSkinPurchased"), 1);
  EXPECT_FLOAT_EQ(UnlockAlpha(), 0.6f) << "nothing more to buy with 0 coins";
  EXPECT_TRUE(test::ShownToasts().empty()) << "the won pack shows itself in the panel; the game makes no toast";
}

TEST_F(RandomUnlockTest, OneCoinShortDoesNothingUntilACoinVideoPays) {
  fakes.host.SetReady("shop_qtvk", true);
  StartWith(299);
  OpenPanel();
  TapUnlock();
  EXPECT_FALSE(Game().IsRandomSkinSelectionInProgress());
  // Waits out a whole roulette, so a purchase that started in spite of the missing coin would show
  // in the balance.
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_EQ(StoredInt("EarnedCoins"), 299);
  EXPECT_EQ(StoredInt("RandomPurchaseCount"), -999);
  ASSERT_TRUE(Game().skinsUiWatchRVButton->IsActiveInHierarchy());
  Tap("skinsUiWatchRVButton");
  ASSERT_TRUE(fakes.host.IsPending("shop_qtvk"));
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  // The video pays 200: 299 + 200 = 499. The purchase after it then leaves 499 - 300 = 199.
  EXPECT_EQ(StoredInt("EarnedCoins"), 499);
  EXPECT_EQ(Game().skinsUiCoinCountText->GetText(), "499");
  EXPECT_EQ(StoredInt("CoinRvCount"), 1);
  EXPECT_EQ(DesignEvents("CoinRvWatched"), 1);
  EXPECT_FLOAT_EQ(UnlockAlpha(), 1.0f) << "the new balance covers the price";
  TapUnlock();
  EXPECT_TRUE(Game().IsRandomSkinSelectionInProgress());
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_EQ(StoredInt("EarnedCoins"), 199);
}

// FinishVideo(false) ends the video without a reward, so the balance stays at 0.
TEST_F(RandomUnlockTest, AVideoClosedEarlyPaysNothing) {
  fakes.host.SetReady("shop_qtvk", true);
  StartWith(0);
  OpenPanel();
  Tap("skinsUiWatchRVButton");
  ASSERT_TRUE(fakes.host.FinishVideo(false));
  EXPECT_EQ(StoredInt("EarnedCoins"), 0);
  EXPECT_EQ(StoredInt("CoinRvCount"), -999);
}

TEST_F(RandomUnlockTest, TheVideoButtonShowsOnlyWhileItsVideoIsReady) {
  StartWith(0);
  OpenPanel();
  EXPECT_FALSE(Game().skinsUiWatchRVButton->IsActiveSelf());
  // The video becomes ready while the panel is closed, so this checks that opening the panel looks
  // at the readiness anew.
  ClosePanel();
  fakes.host.SetReady("shop_qtvk", true);
  OpenPanel();
  EXPECT_TRUE(Game().skinsUiWatchRVButton->IsActiveSelf());
}

// With one candidate left, the highlight has no other pack to jump to. The roulette must still run
// to its end and then store the pack as acquired, current and selected before.
TEST_F(RandomUnlockTest, ASingleCandidateIsWon) {
  OwnRandomPacksExcept({7});
  StartWith(300);
  OpenPanel();
  TapUnlock();
  EXPECT_EQ(WatchRoulette({7}), 7);
  EXPECT_EQ(StateOf(7), State::Selected);
  EXPECT_EQ(StoredInt("SkinAcquired_7"), 1);
  EXPECT_EQ(StoredInt("CurrentSkinID"), 7);
  EXPECT_EQ(StoredInt("SkinPrevSelected_7"), 1);
  EXPECT_FALSE(Shown(Pack(7).AlertImage));
}

TEST_F(RandomUnlockTest, OfThreeCandidatesTheLastHighlightedIsWonAndTheOthersStay) {
  OwnRandomPacksExcept({2, 6, 9});
  StartWith(300);
  OpenPanel();
  TapUnlock();
  const std::vector<int> candidates{2, 6, 9};
  // The pack that was lit last has to be the one won, or the player would see the roulette stop on
  // a different prize.
  const int last = WatchRoulette(candidates);
  ASSERT_NE(last, -1) << "the highlight showed";
  EXPECT_EQ(StateOf(last), State::Selected);
  EXPECT_TRUE(Outlined(last));
  for (int id : candidates) {
    // The winner was checked above. The other two must be neither outlined nor stored as acquired.
    if (id == last) continue;
    EXPECT_EQ(StateOf(id), State::Unaquired) << id;
    EXPECT_FALSE(Outlined(id)) << "the highlight is gone";
    EXPECT_EQ(StoredInt("SkinAcquired_" + std::to_string(id)), -999);
  }
}

TEST_F(RandomUnlockTest, TheHighlightJumpsEveryEighthOfASecond) {
  OwnRandomPacksExcept({2, 6, 9});
  StartWith(300);
  OpenPanel();
  TapUnlock();
  EXPECT_TRUE(Highlighted({2, 6, 9}).empty()) << "the first jump waits one step";
  // One extra frame of 1/60 second makes sure that the clock is past the 0.125 mark.
  RunSeconds(0.125 + 1.0 / 60);
  EXPECT_EQ(Highlighted({2, 6, 9}).size(), 1u);
}

// beadsGeneration tells whether the level was loaded again. It must not change on the refused
// closing, and must rise by exactly one on the closing after the win.
TEST_F(RandomUnlockTest, ClosingIsRefusedDuringTheRouletteAndReloadsInTheWonPackAfter) {
  StartWith(300);
  OpenPanel();
  const int loads = Game().beadsGeneration;
  TapUnlock();
  ClosePanel();
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(Game().beadsGeneration, loads);
  RunSeconds(kRouletteSeconds + 0.1);
  const int won = StoredInt("CurrentSkinID");
  ASSERT_GE(won, 1);
  ClosePanel();
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(Game().skinMode, SkinMode::Skin);
  EXPECT_EQ(Game().currentSkinPackIndex, won);
}

// 1000 coins would cover two purchases, 300 + 350 = 650, so the second press is refused because
// the roulette is running, not for lack of coins. A second roulette started at 1 second would end
// at 4.125, before the checks at 4.225, and would show in the count. One purchase leaves 1000 -
// 300 = 700.
TEST_F(RandomUnlockTest, TwoPressesStartOnePurchase) {
  StartWith(1000);
  OpenPanel();
  TapUnlock();
  RunSeconds(1);
  TapUnlock();
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_FALSE(Game().IsRandomSkinSelectionInProgress());
  EXPECT_EQ(StoredInt("RandomPurchaseCount"), 1);
  EXPECT_EQ(StoredInt("EarnedCoins"), 700);
  EXPECT_EQ(PacksIn(State::Selected).size(), 1u);
}

TEST_F(RandomUnlockTest, TheRouletteStandsStillWhileTheTimeScaleIsZero) {
  StartWith(300);
  OpenPanel();
  TapUnlock();
  engine->SetTimeScale(0);
  // Ten seconds is more than three times the roulette's length, so one running on unscaled time
  // would have ended and charged.
  RunSeconds(10);
  EXPECT_TRUE(Game().IsRandomSkinSelectionInProgress());
  EXPECT_EQ(StoredInt("EarnedCoins"), 300);
  EXPECT_EQ(StoredInt("CurrentSkinID"), -999);
  engine->SetTimeScale(1);
  // No step was made while time stood still, so the full length is needed from here.
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_FALSE(Game().IsRandomSkinSelectionInProgress());
  EXPECT_EQ(StoredInt("EarnedCoins"), 0);
}

// The balance in memory covers the price while the store says less (another copy of the
// game spent it): the store decides, nothing runs and nothing goes negative.
TEST_F(RandomUnlockTest, TheStoredBalanceDecidesAndNeverGoesNegative) {
  StartWith(300);
  OpenPanel();
  // Changes only the store. The game still holds 300 in memory, which would pass for the price.
  store.SetInt("EarnedCoins", 100);
  TapUnlock();
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_EQ(StoredInt("EarnedCoins"), 100);
  EXPECT_EQ(StoredInt("RandomPurchaseCount"), -999);
  // Spent during the roulette: the charge stops at 0.
  store.SetInt("EarnedCoins", 300);
  // Store and memory agree on 300 again, so the next press is accepted.
  Game().EarnedCoins = 300;
  TapUnlock();
  // The press was accepted at 300, but the charge comes at the end and finds 120. 120 - 300 would
  // be -180, so the balance stops at 0, and the purchase still counts.
  store.SetInt("EarnedCoins", 120);
  RunSeconds(kRouletteSeconds + 0.1);
  EXPECT_EQ(StoredInt("EarnedCoins"), 0);
  EXPECT_EQ(StoredInt("RandomPurchaseCount"), 1);
}

TEST_F(RandomUnlockTest, RewardVideoLoadedDimsAndUndimsTheVideoButton) {
  StartWith(0);
  Game().RewardVideoLoaded(false);
  for (Image* image : Game().skinsUiWatchRVButtonImages) EXPECT_FLOAT_EQ(image->GetAlpha(), 0.6f);
  Game().RewardVideoLoaded(true);
  for (Image* image : Game().skinsUiWatchRVButtonImages) EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f);
}

}  // namespace
}  // namespace mb::test
