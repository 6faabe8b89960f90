// The gift meter of the completion panel: its growth and display, the pop when it is full,
// and getting the gift with a video or losing it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/Progress.h"
#include "src/rewards/GiftMeter.h"
#include "tests/rewards/CompletionFixture.h"
#include "tests/support/ShownToasts.h"

namespace mb::test {
namespace {

using ::testing::Contains;

constexpr int kOnlyPackLeft = 4;

class GiftTest : public CompletionFixture {
 protected:
  /// The game started with the meter at `stored` and a gain of exactly `gain`.
  void StartWithMeter(int stored, int gain) {
    store.SetInt(prefkeys::kGiftRevealProgress, stored);
    Start();
    Game().minGiftRevealPerLevelProgress = gain;
    Game().maxGiftRevealPerLevelProgress = gain;
  }
  /// Only one pack is left to win, so the gift is known in advance.
  void LeaveOnePack() {
    OwnEveryPack();
    store.SetInt(SkinAcquiredKey(kOnlyPackLeft), 0);
  }
  /// The meter filled: the get-or-lose choice is up.
  void FillTheMeter() {
    StartWithMeter(95, 10);
    LeaveOnePack();
    CompleteLevel();
    RunGiftMeter();
  }
  /// The last pack won with the gift video, and the next level handed to the player.
  void WinTheGiftAndPlayOn() {
    fakes.host.SetReady("level_win_qtvk", true);
    FillTheMeter();
    Tap("GetTheGiftButton");
    ASSERT_TRUE(fakes.host.FinishVideo(true));
    RunFrames(1);
    Tap("GoToNextButton");
    RunSeconds(1.1);
  }
  std::string Percentage() { return Game().GiftPercentageText->GetText(); }
};

TEST(GiftMeterText, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{12.5f, "12%"}, Case{13.5f, "14%"}, Case{0, "0%"}, Case{40.4f, "40%"},
                        Case{54.6f, "55%"}, Case{99.4f, "99%"}, Case{100, "100%"},
                        Case{130, "100%"}}) {
    EXPECT_EQ(GiftPercentText(c.value), c.text) << c.value;
  }
  EXPECT_FLOAT_EQ(GiftFillAmount(55), 0.55f);
  EXPECT_FLOAT_EQ(GiftFillAmount(100), 1.0f);
  EXPECT_FLOAT_EQ(GiftFillAmount(250), 1.0f);
}

TEST_F(GiftTest, TheMeterGrowsFromTheStoredValueByTheGain) {
  StartWithMeter(40, 15);
  CompleteLevel();
  ASSERT_TRUE(IsShown(Game().GiftFill));
  EXPECT_TRUE(IsShown(Game().Sunrays));
  EXPECT_TRUE(IsShown(Game().GiftBackground));
  EXPECT_FLOAT_EQ(Game().GiftFill->GetFillAmount(), 0.40f);
  EXPECT_EQ(Game().currentGiftRevealProgress, 40);
  RunSeconds(1.2);  // half a second of wait, then part of the growth
  const float midway = Game().GiftFill->GetFillAmount();
  EXPECT_GT(midway, 0.40f);
  EXPECT_LT(midway, 0.55f);
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText)) << "no controls while the meter grows";
  RunSeconds(0.9);
  EXPECT_EQ(Percentage(), "55%");
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 55);
  EXPECT_EQ(Game().currentGiftRevealProgress, 55);
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText)) << "the next-level controls follow";
  EXPECT_FALSE(IsShown(Game().LoseTheGiftText));
}

// The level has paid and moved on when the meter starts: a game closed while it grows keeps
// what it gains.
TEST_F(GiftTest, AGameClosedWhileTheMeterGrowsKeepsTheGain) {
  struct Case {
    int stored, gain, kept;
  };
  for (const Case& c : {Case{40, 15, 55}, Case{95, 10, 100}}) {
    world.reset();
    engine.reset();
    StartWithMeter(c.stored, c.gain);
    LeaveOnePack();
    CompleteLevel();
    RunSeconds(1.0);  // half way up
    ASSERT_LT(Game().GiftFill->GetFillAmount(), static_cast<float>(c.kept) / 100.0f);
    Restart();
    EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), c.kept) << c.stored << " + " << c.gain;
  }
}

TEST_F(GiftTest, AFullMeterPopsAndStoresZeroBeforeTheChoice) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  EXPECT_EQ(Percentage(), "100%");
  EXPECT_FLOAT_EQ(Game().GiftFill->GetFillAmount(), 1.0f);
  EXPECT_FALSE(IsShown(Game().GiftBackground));
  EXPECT_NEAR(Game().GiftFill->GetTransform().GetLocalScale().x, 0.6f, 0.01f);
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 0);
  EXPECT_TRUE(IsShown(Game().GetTheGiftButton));
  EXPECT_TRUE(IsShown(Game().LoseTheGiftText));
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText));
  EXPECT_FALSE(IsShown(Game().GoToNextButton));
}

TEST_F(GiftTest, WithoutAReadyVideoOnlyTheLoseOptionIsOffered) {
  FillTheMeter();
  EXPECT_FALSE(IsShown(Game().GetTheGiftButton));
  EXPECT_TRUE(IsShown(Game().LoseTheGiftText));
}

TEST_F(GiftTest, EqualBoundsAlwaysGainThatValue) {
  store.SetInt(prefkeys::kCurrentLevel, 6);  // levels 7 to 9: no bonus offer among them
  StartWithMeter(0, 33);
  OwnEveryPack();
  store.SetInt(SkinAcquiredKey(kOnlyPackLeft), 0);
  for (int level = 1; level <= 3; ++level) {
    CompleteLevel();
    RunGiftMeter();
    if (level < 3) {
      EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 33 * level);
      Game().GoToNextLevel();
      RunSeconds(1.1);
    }
  }
  EXPECT_EQ(Percentage(), "99%");
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 99);
}

TEST_F(GiftTest, WinningTheGiftOwnsAndSelectsThePackForTheNextLevel) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  Tap("GetTheGiftButton");
  EXPECT_FALSE(IsShown(Game().GetTheGiftButton));
  EXPECT_FALSE(IsShown(Game().LoseTheGiftText));
  ASSERT_TRUE(fakes.host.IsPending("level_win_qtvk"));
  engine->SetTimeScale(0);  // as the bridge may leave it while a video plays
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(engine->GetTimeScale(), 1.0f);
  EXPECT_EQ(StoredInt(SkinAcquiredKey(kOnlyPackLeft)), 1);
  EXPECT_EQ(StoredInt(SkinPrevSelectedKey(kOnlyPackLeft)), 1);
  EXPECT_EQ(StoredInt(prefkeys::kCurrentSkinID), kOnlyPackLeft);
  EXPECT_EQ(StoredInt(prefkeys::kSkinMode), 1);
  EXPECT_EQ(StoredInt(prefkeys::kGiftRvSkinAcquiredCount), 1);
  EXPECT_THAT(fakes.analytics.GetLog().GetLines(), Contains("SendDesignEvent(GiftRVSkinAcquired, 1)"));
  EXPECT_THAT(fakes.remoteSettings.GetLog().GetLines(), Contains("TrackDesign(RewardVideoWatched, GetGift)"));
  EXPECT_TRUE(IsShown(Game().GiftSkinImageContainer));
  EXPECT_EQ(Game().GiftSkinImage->GetSprite(), Game().skinPacks.at(kOnlyPackLeft).packIcon);
  EXPECT_FALSE(IsShown(Game().GiftFill));
  // Only the next button leads on; the ten-times reward is not offered after a won gift.
  EXPECT_TRUE(IsShown(Game().GoToNextButton));
  EXPECT_FALSE(IsShown(Game().BonusLevel10xButton));
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText));
  RunFrames(1);
  Tap("GoToNextButton");
  EXPECT_EQ(Game().skinMode, SkinMode::Skin);
  EXPECT_EQ(Game().currentSkinPackIndex, kOnlyPackLeft);
}

// The won pack already plays from the next level on: a later look into the skins panel that
// changes nothing must not start that level over and throw away the beads brought home.
TEST_F(GiftTest, AfterAWonGiftClosingTheSkinsPanelUnchangedKeepsTheLevel) {
  WinTheGiftAndPlayOn();
  ASSERT_EQ(Game().currentSkinPackIndex, kOnlyPackLeft);
  const int loads = Game().beadsGeneration;
  Tap("openSkinsUIButton");
  ASSERT_TRUE(Game().skinsUiPanel->IsActiveSelf());
  Tap("CloseSkinsUiButton");
  EXPECT_FALSE(Game().skinsUiPanel->IsActiveSelf());
  EXPECT_EQ(Game().beadsGeneration, loads) << "the level was loaded again";
}

// The percentage belongs to the meter of its own level: neither the last pack's "100%" over a
// panel with no meter, nor a lost gift's text over the next meter while it waits to grow.
TEST_F(GiftTest, ThePercentageNeverOutlivesItsMeter) {
  WinTheGiftAndPlayOn();
  CompleteLevel();  // every pack is owned now: no meter
  RunGiftMeter();
  EXPECT_FALSE(IsShown(Game().GiftPercentageText)) << Percentage();
}

TEST_F(GiftTest, ANewMeterShowsItsStoredValueFromTheStart) {
  FillTheMeter();
  Tap("LoseTheGiftText");
  ASSERT_EQ(Percentage(), "失去礼包");
  RunFrames(1);
  Tap("SkipBonusLevelRewardText");
  RunSeconds(1.1);
  CompleteLevel();
  EXPECT_TRUE(IsShown(Game().GiftPercentageText));
  EXPECT_EQ(Percentage(), "0%") << "while the meter waits to grow";
}

TEST_F(GiftTest, AGiftVideoClosedEarlyLosesTheGift) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  Tap("GetTheGiftButton");
  ASSERT_TRUE(fakes.host.FinishVideo(false));
  EXPECT_EQ(Percentage(), "失去礼包");
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 0);
  EXPECT_EQ(store.GetInt(SkinAcquiredKey(kOnlyPackLeft), 0), 0);
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
}

TEST_F(GiftTest, AGiftVideoThatCannotStartCountsAsEndedWithoutTheReward) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  ASSERT_TRUE(IsShown(Game().GetTheGiftButton));
  fakes.host.SetReady("level_win_qtvk", false);  // gone between showing and pressing
  Tap("GetTheGiftButton");
  EXPECT_EQ(fakes.host.GetPendingCount(), 0);
  EXPECT_TRUE(test::ShownToasts().empty()) << "the game makes no toast of its own";
  EXPECT_EQ(Percentage(), "失去礼包");
  EXPECT_EQ(store.GetInt(SkinAcquiredKey(kOnlyPackLeft), 0), 0);
  // The player can always go on.
  ASSERT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
  Game().SkipBonusLevelButton();
  EXPECT_FALSE(Game().levelComplete);
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 2");
}

// The host took the request but never answers: after a wait the lose option comes back, and
// an answer after the player took it no longer counts.
TEST_F(GiftTest, AGiftVideoThatNeverAnswersBringsTheLoseOptionBack) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  Tap("GetTheGiftButton");
  ASSERT_EQ(fakes.host.GetPendingCount(), 1);
  RunSeconds(3.5);
  EXPECT_FALSE(IsShown(Game().LoseTheGiftText)) << "a video may take a moment to start";
  RunSeconds(1);
  ASSERT_TRUE(IsShown(Game().LoseTheGiftText));
  EXPECT_FALSE(IsShown(Game().GetTheGiftButton));
  Tap("LoseTheGiftText");
  EXPECT_EQ(Percentage(), "失去礼包");
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(store.GetInt(SkinAcquiredKey(kOnlyPackLeft), 0), 0) << "the gift was lost before the answer";
  EXPECT_EQ(Percentage(), "失去礼包");
  EXPECT_FALSE(IsShown(Game().GoToNextButton));
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
}

// A video that plays long still wins the gift when it ends, also after the lose option came
// back beneath it.
TEST_F(GiftTest, AGiftVideoThatAnswersLateStillWinsTheGift) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  Tap("GetTheGiftButton");
  RunSeconds(30);
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(store.GetInt(SkinAcquiredKey(kOnlyPackLeft), 0), 1);
  EXPECT_FALSE(IsShown(Game().LoseTheGiftText));
  EXPECT_TRUE(IsShown(Game().GoToNextButton));
}

TEST_F(GiftTest, TheLoseOptionLosesTheGift) {
  fakes.host.SetReady("level_win_qtvk", true);
  FillTheMeter();
  Tap("LoseTheGiftText");
  EXPECT_FALSE(IsShown(Game().GetTheGiftButton));
  EXPECT_FALSE(IsShown(Game().LoseTheGiftText));
  EXPECT_EQ(Percentage(), "失去礼包");
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 0);
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
  EXPECT_EQ(fakes.host.GetPendingCount(), 0);
}

TEST_F(GiftTest, ALevelLeftBeforeItsMeterEndsShowsNoControlsOverTheNext) {
  StartWithMeter(40, 15);
  CompleteLevel();
  RunSeconds(0.3);
  Game().Reset();  // what the level-skip video does while the panel is up
  Game().LoadLevel();
  RunSeconds(2.5);
  EXPECT_FALSE(IsShown(Game().SkipBonusLevelRewardText));
  EXPECT_FALSE(IsShown(Game().BonusLevel10xButton));
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 55) << "the won level keeps its gain";
}

TEST_F(GiftTest, ALevelWithTheBonusOfferShowsNoMeterAndAddsNoGain) {
  store.SetInt(prefkeys::kCurrentLevel, 9);
  StartWithMeter(40, 15);
  CompleteLevel();
  RunSeconds(3);
  EXPECT_FALSE(IsShown(Game().GiftFill));
  EXPECT_EQ(StoredInt(prefkeys::kGiftRevealProgress), 40);
}

}  // namespace
}  // namespace mb::test
