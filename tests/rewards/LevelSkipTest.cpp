// The rewarded level skip: the skip button shown by its video's readiness, the video played
// to its end or closed early, the last level of a pass and a video that cannot start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/rewards/CompletionFixture.h"
#include "tests/support/ShownToasts.h"

namespace mb {
namespace {

class LevelSkipTest : public test::CompletionFixture {
 protected:
  bool SkipShown() { return IsShown(Game().SkipButton); }
};

TEST_F(LevelSkipTest, ButtonShowsAtLoadExactlyWhenItsVideoIsReady) {
  Start();
  EXPECT_FALSE(SkipShown());
  fakes.host.SetReady("pass_qtvk", true);
  Game().GoToNextLevel();
  EXPECT_TRUE(SkipShown());
  Game().RewardVideoLoaded(false);
  EXPECT_FALSE(SkipShown());
  Game().RewardVideoLoaded(true);
  EXPECT_TRUE(SkipShown());
}

TEST_F(LevelSkipTest, PlayedVideoPassesOverTheLevel) {
  fakes.host.SetReady("pass_qtvk", true);
  store.SetInt("EarnedCoins", 40);
  Start();
  const int loads = Game().beadsGeneration;
  Tap("SkipButton");
  EXPECT_FALSE(SkipShown());
  ASSERT_TRUE(fakes.host.IsPending("pass_qtvk"));
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(StoredInt("CurrentLevel"), 1);
  EXPECT_EQ(StoredInt("GameIterationCount"), -999) << "the pass is not touched";
  EXPECT_EQ(StoredInt("EarnedCoins"), 40);
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(Game().currentLevelIndex, 1);
  std::vector<std::string> designed;
  for (const RecordedCall& call : fakes.remoteSettings.GetLog().GetCalls()) {
    if (call.name == "TrackDesign") designed.push_back(call.ToString());
  }
  EXPECT_EQ(designed, std::vector<std::string>{"TrackDesign(RewardVideoWatched, LevelSkip)"});
}

// A skip taken in play starts the next level like any other: it waits for the tap with its
// prompt alone, the color buttons of the skipped level gone until that tap.
TEST_F(LevelSkipTest, TheNextLevelWaitsForTheTapWithoutTheSkippedLevelsButtons) {
  fakes.host.SetReady("pass_qtvk", true);
  store.SetString("NewUser", "true");
  store.SetInt("CurrentLevel", 8);  // levels 9 and 10 play four colors each: one button layout
  Start();
  Tap("TapToStartImage");
  ASSERT_NE(ShownLayoutPanel(), nullptr);
  Tap("SkipButton");
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  RunSeconds(1.1);
  EXPECT_FALSE(Game().userTapped);
  EXPECT_EQ(ShownLayoutPanel(), nullptr) << "buttons over the prompt";
  EXPECT_TRUE(IsShown(Game().TapToStartText));
  Tap("TapToStartImage");
  EXPECT_NE(ShownLayoutPanel(), nullptr) << "the tap brings the next level's buttons";
}

// The button stays while the completion panel is up, and after a tenth level while the
// bonus offer is up too: a tap on it reaches it through those full-screen panels.
class LevelSkipOverPanelTest : public LevelSkipTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSkipOverPanelTest, TheButtonTakesATapOverThePanel) {
  const int stored = GetParam();
  fakes.host.SetReady("pass_qtvk", true);
  store.SetInt("CurrentLevel", stored);
  Start();
  CompleteLevel();
  RunSeconds(2);
  ASSERT_TRUE(IsShown(Game().GameCompletePanel));
  const Vec2 offer = Game().BonusLevelOfferPanel->GetAnchoredPosition();
  ASSERT_EQ(offer.x == 0 && offer.y == 0, stored == 9) << "the offer is up after a tenth level";
  ASSERT_TRUE(SkipShown());
  Tap("SkipButton");
  EXPECT_FALSE(SkipShown());
  ASSERT_TRUE(fakes.host.IsPending("pass_qtvk")) << "the skip video started";
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(StoredInt("CurrentLevel"), stored + 2) << "the level completion made next is passed over";
  RunSeconds(2);
  const Vec2 left = Game().BonusLevelOfferPanel->GetAnchoredPosition();
  EXPECT_FALSE(left.x == 0 && left.y == 0) << "the offer leaves with the level it was made after";
  EXPECT_FALSE(IsShown(Game().GameCompletePanel));
}

TEST_F(LevelSkipTest, ASkipInPlayLeavesTheBonusOfferWaitingBelowTheScreen) {
  fakes.host.SetReady("pass_qtvk", true);
  Start();
  const Vec2 waiting = Game().BonusLevelOfferPanel->GetAnchoredPosition();
  Tap("SkipButton");
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  RunSeconds(0.2f);
  const Vec2 now = Game().BonusLevelOfferPanel->GetAnchoredPosition();
  EXPECT_TRUE(now.x == waiting.x && now.y == waiting.y) << "it never crosses the screen";
}

INSTANTIATE_TEST_SUITE_P(Panels, LevelSkipOverPanelTest, ::testing::Values(0, 9),
                         [](const auto& testCase) {
                           return testCase.param == 9 ? "BonusOffer" : "CompletionPanel";
                         });

TEST_F(LevelSkipTest, ClosedVideoLeavesTheLevelWithoutTheButton) {
  fakes.host.SetReady("pass_qtvk", true);
  Start();
  const int loads = Game().beadsGeneration;
  Tap("SkipButton");
  ASSERT_TRUE(fakes.host.FinishVideo(false));
  EXPECT_EQ(StoredInt("CurrentLevel"), -999);
  EXPECT_EQ(Game().beadsGeneration, loads);
  EXPECT_FALSE(SkipShown());
  EXPECT_TRUE(Game().gameInProgress);
  EXPECT_TRUE(test::ShownToasts().empty()) << "the player closed it: nothing to explain";
}

TEST_F(LevelSkipTest, SkippingTheLastLevelOfAPassStartsOverInTheSamePass) {
  fakes.host.SetReady("pass_qtvk", true);
  content.levels.resize(12);  // the cases are written for a pass of 12 level templates
  content.skinLevels.resize(12);
  store.SetInt("CurrentLevel", 11);
  store.SetInt("GameIterationCount", 2);
  Start();
  const int before = Game().GetUserFacingLevelNumber();
  Tap("SkipButton");
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(StoredInt("CurrentLevel"), 0);
  EXPECT_EQ(StoredInt("GameIterationCount"), 2);
  EXPECT_LT(Game().GetUserFacingLevelNumber(), before);
}

TEST_F(LevelSkipTest, SkipDuringABonusLevelAlsoPassesOverTheNextStandardLevel) {
  fakes.host.SetReady("pass_qtvk", true);
  store.SetInt("PlayBonusLevel", 1);
  store.SetInt("CurrentLevel", 3);
  Start();
  ASSERT_TRUE(Game().playingBonusLevel);
  Tap("SkipButton");
  ASSERT_TRUE(fakes.host.FinishVideo(true));
  EXPECT_EQ(StoredInt("CurrentLevel"), 4);
  EXPECT_EQ(Game().currentLevelIndex, 4);
}

TEST_F(LevelSkipTest, VideoThatCannotStartLeavesTheLevelAsItIs) {
  fakes.host.SetReady("pass_qtvk", true);
  Start();
  fakes.host.SetReady("pass_qtvk", false);
  const int loads = Game().beadsGeneration;
  Tap("SkipButton");
  EXPECT_EQ(fakes.host.GetPendingCount(), 0);
  EXPECT_TRUE(test::ShownToasts().empty()) << "the game makes no toast of its own";
  EXPECT_EQ(StoredInt("CurrentLevel"), -999);
  EXPECT_EQ(Game().beadsGeneration, loads);
  EXPECT_FALSE(SkipShown());
}

}  // namespace
}  // namespace mb
