// The bonus-level offer with its guard against repeated presses, the cycle of bonus levels
// and the ten-times reward after standard and bonus levels, played through the scene's
// controls with the recording host.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/Progress.h"
#include "tests/rewards/CompletionFixture.h"
#include "tests/support/ShownToasts.h"

namespace mb {
namespace {

class BonusLevelTest : public test::CompletionFixture {
 protected:
  // The amounts below are written for a bonus level that pays 25 coins.
  BonusLevelTest() { content.settings.BonusLevelRewardCoinCount = 25; }
  /// Times the host was asked to open `placement`.
  int Opened(const std::string& placement) {
    int n = 0;
    for (const RecordedCall& call : fakes.host.GetLog().GetCalls()) {
      if (call.name == "OpenPlacementAd" && call.args.at(0) == placement) ++n;
    }
    return n;
  }
  Vec2 OfferAt() { return Game().BonusLevelOfferPanel->GetAnchoredPosition(); }
  Vec2 OfferEnd() { return Game().BonusLevelOfferPanelEndPosition->GetAnchoredPosition(); }
  GameObject* OfferAdSlot() {
    Transform* slot = Game().GameCompletePanel->GetTransform().FindChild("AdYuansInBonusLevelOfferPanel");
    return slot ? &slot->GetGameObject() : nullptr;
  }
  /// The name of the bonus-level template that the level being played was cloned from.
  std::string BonusTemplateName(int index) {
    return Game().bonusLevels.at(static_cast<std::size_t>(index))->GetGameObject().GetName();
  }
  std::string PlayedLevelName() { return Game().currentLevel->GetGameObject().GetName(); }
  int Coins() { return StoredInt("EarnedCoins"); }
  /// Completes the level and waits until the next-level controls are up (no gift meter).
  void CompleteToTenTimesButton() {
    OwnEveryPack();
    CompleteLevel();
    RunSeconds(2.1);  // the button's rise and the no-thanks text's fade
  }
  bool Designed(const std::string& what) {
    for (const RecordedCall& call : fakes.remoteSettings.GetLog().GetCalls()) {
      if (call.name == "TrackDesign" && call.args.size() == 2 && call.args[0] == "RewardVideoWatched" &&
          call.args[1] == what) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(BonusLevelTest, TenthLevelOffersABonusLevelAndAcceptingPlaysIt) {
  store.SetInt("CurrentLevel", 9);
  Start();
  CompleteLevel();
  EXPECT_EQ(StoredInt("CurrentLevel"), 10);
  RunSeconds(1.05);  // the offer comes one second after completion
  ASSERT_NE(OfferAdSlot(), nullptr);
  EXPECT_TRUE(OfferAdSlot()->IsActiveSelf());
  RunSeconds(0.3);
  EXPECT_EQ(OfferAt(), (Vec2{0, 0}));

  const int loads = Game().beadsGeneration;
  Tap("PlayBonusLevelButton");
  EXPECT_EQ(Opened("level_win"), 1);
  EXPECT_FALSE(OfferAdSlot()->IsActiveSelf());
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_TRUE(Game().playingBonusLevel);
  EXPECT_TRUE(Game().isBonusLevel);
  EXPECT_EQ(PlayedLevelName(), BonusTemplateName(0));
  EXPECT_EQ(Game().LevelText->GetText(), "奖励关卡");
  EXPECT_EQ(StoredInt("PlayBonusLevel"), 0) << "the load consumes the flag";
  EXPECT_EQ(StoredInt("CurrentLevel"), 10) << "a bonus level leaves the main sequence";
  RunSeconds(0.3);
  EXPECT_EQ(OfferAt(), OfferEnd());
  EXPECT_FALSE(Game().BonusLevelOfferPanel->ContainsScreenPoint({540, 1200}))
      << "the offer must leave the screen, not stay over the bonus level";
}

TEST_F(BonusLevelTest, PressesWithinThreeSecondsOnlyOpenTheAdAgain) {
  Start();
  Game().ShowBonusLevelOffer();
  RunSeconds(0.3);
  const int loads = Game().beadsGeneration;
  Game().PlayBonusLevelButton();
  RunSeconds(1);
  Game().PlayBonusLevelButton();
  RunSeconds(1.9);
  Game().PlayBonusLevelButton();
  EXPECT_EQ(Opened("level_win"), 3);
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(PlayedLevelName(), BonusTemplateName(0));
  EXPECT_EQ(StoredInt("PlayBonusLevel"), 0);

  RunSeconds(0.15);  // three seconds since the accepting press, on the real clock
  Game().PlayBonusLevelButton();
  EXPECT_EQ(Game().beadsGeneration, loads + 2);
  EXPECT_EQ(PlayedLevelName(), BonusTemplateName(1));
}

TEST_F(BonusLevelTest, GuardRunsOnRealTimeWhileTheGameIsPaused) {
  Start();
  Game().PlayBonusLevelButton();
  const int loads = Game().beadsGeneration;
  engine->SetTimeScale(0);
  RunSeconds(3.05);
  Game().PlayBonusLevelButton();
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
}

TEST_F(BonusLevelTest, BonusLevelsComeInTurnAndStartOverAfterTheLast) {
  Start();
  const int count = static_cast<int>(Game().bonusLevels.size());
  ASSERT_GE(count, 2);
  for (int i = 0; i <= count; ++i) {
    Game().PlayBonusLevelButton();
    EXPECT_EQ(PlayedLevelName(), BonusTemplateName(i % count)) << "accept " << i;
    RunSeconds(3.05);
  }
}

TEST_F(BonusLevelTest, TenTimesAfterAStandardLevelPaysNineTimesMore) {
  fakes.host.SetReady("double_qtvk", true);
  Start();  // level 1 pays 20 + 5
  CompleteToTenTimesButton();
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Game().BonusLevel10xButtonCoinCount->GetText(), "250");
  const int loads = Game().beadsGeneration;

  Tap("BonusLevel10xButton");
  EXPECT_FALSE(IsShown(Game().BonusLevel10xButton));
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText));
  EXPECT_TRUE(fakes.host.IsPending("double_qtvk"));
  EXPECT_EQ(Game().beadsGeneration, loads) << "nothing happens before the video ends";

  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(Coins(), 250);
  EXPECT_TRUE(Designed("StandardLevel10xMultiplier"));
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(Game().currentLevelIndex, 1);
  EXPECT_EQ(Game().rewardedVideoType, "bonus");
}

TEST_F(BonusLevelTest, TenTimesAfterTheLastLevelOfAPassCountsTheNextLevelsCoins) {
  fakes.host.SetReady("double_qtvk", true);
  content.levels.resize(12);  // the cases are written for a pass of 12 level templates
  content.skinLevels.resize(12);
  store.SetInt("CurrentLevel", 11);  // level 12 pays 20 + 10; level 13 would pay 20 + 0
  Start();
  CompleteToTenTimesButton();
  EXPECT_EQ(Coins(), 30);
  EXPECT_EQ(Game().BonusLevel10xButtonCoinCount->GetText(), "300");
  Tap("BonusLevel10xButton");
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(Coins(), 30 + 9 * 20);
}

TEST_F(BonusLevelTest, TenTimesAfterABonusLevelOpensTheGoldVideoAndPaysTwoHundredFifty) {
  fakes.host.SetReady("double_qtvk", true);
  fakes.host.SetReady("gold_qtvk", true);
  store.SetInt("PlayBonusLevel", 1);
  store.SetInt("CurrentLevel", 4);
  Start();
  ASSERT_TRUE(Game().playingBonusLevel);
  CompleteToTenTimesButton();
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Game().BonusLevel10xButtonCoinCount->GetText(), "250");
  Tap("BonusLevel10xButton");
  EXPECT_EQ(Opened("gold_qtvk"), 1);
  EXPECT_EQ(Opened("double_qtvk"), 0);
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(Coins(), 250);
  EXPECT_TRUE(Designed("BonusLevel10xMultiplier"));
  EXPECT_FALSE(Game().playingBonusLevel);
  EXPECT_EQ(Game().currentLevelIndex, 4) << "the standard level that was next";
  EXPECT_EQ(StoredInt("CurrentLevel"), 4);
}

TEST_F(BonusLevelTest, TenTimesVideoClosedEarlyGoesOnWithoutCoins) {
  fakes.host.SetReady("double_qtvk", true);
  Start();
  CompleteToTenTimesButton();
  const int loads = Game().beadsGeneration;
  Tap("BonusLevel10xButton");
  engine->SetTimeScale(0);  // as a host may leave it while its video shows
  ASSERT_TRUE(fakes.host.FinishVideo(false));
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_FLOAT_EQ(engine->GetTimeScale(), 1);
  EXPECT_FALSE(Designed("StandardLevel10xMultiplier"));
}

// The button appeared while a video was ready; at the press none is, and the host ignores the
// request without ever calling back. The player must still get on.
TEST_F(BonusLevelTest, TenTimesVideoThatCannotStartCountsAsEndedWithoutReward) {
  fakes.host.SetReady("double_qtvk", true);
  Start();
  CompleteToTenTimesButton();
  ASSERT_TRUE(IsShown(Game().BonusLevel10xButton));
  fakes.host.SetReady("double_qtvk", false);
  const int loads = Game().beadsGeneration;
  Tap("BonusLevel10xButton");
  EXPECT_EQ(fakes.host.GetPendingCount(), 0);
  EXPECT_EQ(Opened("double_qtvk"), 0);
  EXPECT_TRUE(test::ShownToasts().empty()) << "the game makes no toast of its own";
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Game().beadsGeneration, loads + 1) << "the next level starts";
  EXPECT_FALSE(Game().levelComplete);
}

// The host took the request (its video was ready) but never answers: the video did not start
// after all. With both choices hidden the panel would offer no way on; after a wait the
// no-thanks text comes back, and a very late answer no longer counts.
TEST_F(BonusLevelTest, TenTimesVideoThatNeverAnswersBringsTheNoThanksTextBack) {
  fakes.host.SetReady("double_qtvk", true);
  Start();
  CompleteToTenTimesButton();
  const int loads = Game().beadsGeneration;
  Tap("BonusLevel10xButton");
  ASSERT_EQ(fakes.host.GetPendingCount(), 1);
  RunSeconds(3.5);
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText)) << "a video may take a moment to start";
  RunSeconds(3);  // the wait, and the text's fade-in a second later
  ASSERT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
  EXPECT_FLOAT_EQ(Game().SkipBonusLevelRewardText->GetAlpha(), 1);
  EXPECT_FALSE(IsShown(Game().BonusLevel10xButton));
  Tap("SkipBonusLevelRewardText");
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(Coins(), 25);
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(Coins(), 25) << "the level it was for has been left";
  EXPECT_EQ(Game().beadsGeneration, loads + 1) << "no second load";
}

// A video that plays long still pays when it ends, also after the no-thanks text came back
// beneath it.
TEST_F(BonusLevelTest, TenTimesVideoThatAnswersLateStillPays) {
  fakes.host.SetReady("double_qtvk", true);
  Start();
  CompleteToTenTimesButton();
  const int loads = Game().beadsGeneration;
  Tap("BonusLevel10xButton");
  RunSeconds(30);
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  RunSeconds(10);
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText)) << "the next level's play has no no-thanks text";
}

TEST_F(BonusLevelTest, GoldVideoNotReadyAfterABonusLevelAlsoLeadsOn) {
  fakes.host.SetReady("double_qtvk", true);  // the button asks for this one
  store.SetInt("PlayBonusLevel", 1);
  Start();
  CompleteToTenTimesButton();
  const int loads = Game().beadsGeneration;
  Tap("BonusLevel10xButton");
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
}

TEST_F(BonusLevelTest, TenTimesButtonHiddenWhenItsVideoIsNotReady) {
  Start();
  CompleteToTenTimesButton();
  EXPECT_FALSE(IsShown(Game().BonusLevel10xButton));
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
}

TEST_F(BonusLevelTest, NoThanksAfterAStandardLevelLeavesTheOfferPanelAlone) {
  Start();
  CompleteToTenTimesButton();
  Game().BonusLevelOfferPanel->SetAnchoredPosition({0, -2600});  // off the screen, below
  const int loads = Game().beadsGeneration;
  Tap("SkipBonusLevelRewardText");
  EXPECT_EQ(Opened("game_win"), 1);
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(Coins(), 25);
  RunSeconds(0.3);
  EXPECT_EQ(OfferAt(), (Vec2{0, -2600}));
}

TEST_F(BonusLevelTest, NoThanksAfterABonusLevelSendsTheOfferPanelAway) {
  store.SetInt("PlayBonusLevel", 1);
  Start();
  CompleteToTenTimesButton();
  Game().BonusLevelOfferPanel->SetAnchoredPosition({0, -2600});
  Tap("SkipBonusLevelRewardText");
  EXPECT_EQ(Opened("game_win"), 1);
  EXPECT_FALSE(Game().playingBonusLevel);
  RunSeconds(0.3);
  EXPECT_EQ(OfferAt(), OfferEnd());
}

}  // namespace
}  // namespace mb
