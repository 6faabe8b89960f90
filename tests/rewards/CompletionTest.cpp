// Level completion: the celebration, the panel a second later, win text and coins, the
// stored level index, the bonus-offer cadence, and the way on to the next level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/Progress.h"
#include "tests/rewards/CompletionFixture.h"

namespace mb::test {
namespace {

using ::testing::Contains;

class CompletionTest : public CompletionFixture {};

constexpr float kTenTimesLaidOutHeight = 1100;  ///< anchored, from the bottom of its slot

TEST_F(CompletionTest, CelebrationAtOnceAndThePanelOneSecondLater) {
  Start();
  BringAllHome();
  // One frame is enough for the celebration, while the panel still has to wait. The steps that
  // follow stop just short of one second and then just past it.
  RunFrames(1);
  EXPECT_TRUE(IsShown(Game().WinCelebration));
  EXPECT_FALSE(IsShown(Game().GameCompletePanel));
  RunSeconds(0.9);
  EXPECT_FALSE(Game().levelComplete) << "completion waits one second";
  RunSeconds(0.15);
  EXPECT_TRUE(Game().levelComplete);
  EXPECT_FALSE(Game().gameInProgress);
  EXPECT_TRUE(IsShown(Game().GameCompletePanel));
  EXPECT_FALSE(IsShown(Game().magTube));
  // Checks the panel of each layout and not just the current one, so a layout left visible from
  // elsewhere would be noticed.
  for (const UIButtonConfig& layout : Game().uiButtonConfigs) {
    EXPECT_FALSE(IsShown(layout.buttonConfigPanel)) << "the color buttons disappear";
  }
  // The win text springs up from nothing over a second; the panel fades in over half.
  Text* winText = Game().WinText;
  ASSERT_TRUE(IsShown(winText));
  // Measured shortly after completion, while the spring is still far from full size; a second
  // later it has to rest at 1.
  EXPECT_LT(winText->GetTransform().GetLocalScale().x, 0.9f);
  RunSeconds(1.0);
  EXPECT_NEAR(winText->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(winText->GetAlpha(), 1.0f);
  // The panel's fade ends at 0.88, so the board stays faintly visible behind it.
  EXPECT_FLOAT_EQ(Game().GameCompletePanel->GetComponent<Image>()->GetAlpha(), 0.88f);
}

TEST_F(CompletionTest, PaysTheLevelsCoinsAndShowsTheNextWinText) {
  // Balance and text index are stored before Start so that the game begins with them.
  store.SetInt(prefkeys::kEarnedCoins, 100);
  store.SetInt(prefkeys::kWinTextIndex, 2);
  Start();
  // Level 1 pays the base and the variation entry of its number: 20 + 5.
  const int expected = 20 + content.settings.LevelRewardVariation.at(1);
  CompleteLevel();
  EXPECT_EQ(Game().winnings, expected);
  EXPECT_EQ(Game().WinCoinCount->GetText(), "+" + std::to_string(expected));
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), 100 + expected);
  EXPECT_EQ(Game().HudCoinCountText->GetText(), std::to_string(100 + expected));
  EXPECT_EQ(Game().WinText->GetText(), content.settings.WinTexts.at(2));
  // The text at the stored index 2 is shown first and the index moves on afterwards, so the next
  // win shows entry 3.
  EXPECT_EQ(StoredInt(prefkeys::kWinTextIndex), 3);
}

TEST_F(CompletionTest, AStoredWinTextIndexOutOfRangeShowsTheFirst) {
  // An index past the end falls back to entry 0, and the stored value then becomes 1, which puts
  // the sequence back in range.
  store.SetInt(prefkeys::kWinTextIndex, 99);
  Start();
  CompleteLevel();
  EXPECT_EQ(Game().WinText->GetText(), content.settings.WinTexts.at(0));
  EXPECT_EQ(StoredInt(prefkeys::kWinTextIndex), 1);
}

TEST_F(CompletionTest, ReportsTheCompletionByTheUserFacingNumber) {
  // Index 3 is the player's level 4. The reports must carry 4, although the stored index has moved
  // on by the time completion is over.
  store.SetInt(prefkeys::kCurrentLevel, 3);
  Start();
  CompleteLevel();
  EXPECT_THAT(fakes.analytics.GetLog().GetLines(), Contains("SendProgressionEvent(Complete, level4)"));
  EXPECT_THAT(fakes.remoteSettings.GetLog().GetLines(), Contains("TrackProgress(200, 4)"));
  EXPECT_EQ(HostCalls("ReportLevelFinish"), 1);
}

TEST_F(CompletionTest, ARepeatedCompletionOnlySendsTheLevelPointAgain) {
  Start();
  CompleteLevel();
  // Snapshots taken after the first completion. The repeats below must leave each of them alone,
  // or a player could be paid or moved on twice for one win.
  const int coins = StoredInt(prefkeys::kEarnedCoins);
  const int level = StoredInt(prefkeys::kCurrentLevel);
  const int winText = StoredInt(prefkeys::kWinTextIndex);
  const auto analyticsCalls = fakes.analytics.GetLog().GetCalls().size();
  // Calls completion directly, while the bead counts below bring another through the usual
  // one-second wait.
  Game().GameComplete();
  // The counts equal again within the second schedule a second completion too.
  BringAllHome();
  RunSeconds(1.1);
  // One report from the real completion, one from the direct call and one from the repeated count.
  EXPECT_EQ(HostCalls("ReportLevelFinish"), 3);
  EXPECT_EQ(StoredInt(prefkeys::kEarnedCoins), coins);
  EXPECT_EQ(StoredInt(prefkeys::kCurrentLevel), level);
  EXPECT_EQ(StoredInt(prefkeys::kWinTextIndex), winText);
  EXPECT_EQ(fakes.analytics.GetLog().GetCalls().size(), analyticsCalls);
}

struct AdvanceCase {
  int storedLevel;
  int storedPass;
  int expectedLevel;
  int expectedPass;
  // The index in memory stays on the won level until the next one is loaded, so it differs from
  // the stored index, except at the end of a pass, where both are 0.
  int expectedIndexInMemory;
};

void PrintTo(const AdvanceCase& c, std::ostream* out) {
  *out << "stored level " << c.storedLevel << " pass " << c.storedPass;
}

class CompletionAdvanceTest : public CompletionFixture,
                              public ::testing::WithParamInterface<AdvanceCase> {};

// Index 4 in pass 1 stores 5 and keeps the pass, with 4 still in memory. Index 11 in pass 3 is the
// last template, so it stores 0, raises the pass to 4 and sets memory to 0.
TEST_P(CompletionAdvanceTest, AdvancesTheStoredIndexAndPass) {
  const AdvanceCase c = GetParam();
  // Both lists are cut to the same length before Start, so that index 11 is the last level
  // whichever list serves the pass.
  content.levels.resize(12);  // the cases are written for a pass of 12 level templates
  content.skinLevels.resize(12);
  store.SetInt(prefkeys::kCurrentLevel, c.storedLevel);
  store.SetInt(prefkeys::kGameIterationCount, c.storedPass);
  Start();
  OwnEveryPack();  // no meter: the controls follow at once
  CompleteLevel();
  EXPECT_EQ(StoredInt(prefkeys::kCurrentLevel), c.expectedLevel);
  EXPECT_EQ(store.GetInt(prefkeys::kGameIterationCount, 0), c.expectedPass);
  EXPECT_EQ(Game().currentLevelIndex, c.expectedIndexInMemory);
  EXPECT_EQ(Game().completeGameIterationCount, c.expectedPass);
}

// 12 level templates: the last one of a pass starts the next pass at once, in memory too.
INSTANTIATE_TEST_SUITE_P(Passes, CompletionAdvanceTest,
                         ::testing::Values(AdvanceCase{0, 0, 1, 0, 0}, AdvanceCase{4, 1, 5, 1, 4},
                                           AdvanceCase{10, 0, 11, 0, 10},
                                           AdvanceCase{11, 0, 0, 1, 0},
                                           AdvanceCase{11, 3, 0, 4, 0}));

struct CadenceCase {
  int storedLevel;
  int storedPass;
  bool offered;
};

void PrintTo(const CadenceCase& c, std::ostream* out) {
  *out << "stored level " << c.storedLevel << " pass " << c.storedPass;
}

class BonusCadenceTest : public CompletionFixture,
                         public ::testing::WithParamInterface<CadenceCase> {};

// The content inserts extra offers after levels 3 and 6 of the first pass.
TEST_P(BonusCadenceTest, OffersABonusLevelAfterEveryTenthAndTheInsertedLevels) {
  // No pack is owned in these cases, so a level without an offer leads to the gift meter. That
  // makes the meter a second sign of which way the completion went.
  const CadenceCase c = GetParam();
  store.SetInt(prefkeys::kCurrentLevel, c.storedLevel);
  store.SetInt(prefkeys::kGameIterationCount, c.storedPass);
  Start();
  CompleteLevel();
  RunSeconds(1.5);  // the offer's wait and slide, and the gift meter's
  RectTransform* offer = Game().BonusLevelOfferPanel;
  const Vec2 at = offer->GetAnchoredPosition();
  // The offer rests at the origin of its anchor once it has slid in; any other position means it
  // was not brought on.
  EXPECT_EQ(at.x == 0 && at.y == 0, c.offered) << "offer panel at " << at.x << ", " << at.y;
  // An offer replaces the gift meter, the controls and the native ad of the panel.
  EXPECT_EQ(IsShown(Game().GiftFill), !c.offered);
  // Hidden in both outcomes: an offer replaces the controls, and the gift meter has not handed
  // over to them yet.
  EXPECT_FALSE(IsShown(Game().GoToNextButton));
  Transform* slot = Game().GameCompletePanel->GetTransform().FindChild("AdYuansInGameCompletePanel");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetGameObject().IsActiveSelf(), !c.offered);
}

// Index 9 is level 10 and brings an offer in pass 0 and in pass 2 alike. Index 2 is level 3, an
// inserted level, so it brings one in pass 0 and none in pass 1.
INSTANTIATE_TEST_SUITE_P(Levels, BonusCadenceTest,
                         ::testing::Values(CadenceCase{9, 0, true}, CadenceCase{9, 2, true},
                                           CadenceCase{8, 0, false}, CadenceCase{2, 0, true},
                                           CadenceCase{2, 1, false}, CadenceCase{5, 0, true},
                                           CadenceCase{3, 0, false}, CadenceCase{11, 0, false}));

// The inserted offers belong to the first pass, and the last template starts the next pass
// before they are asked: with 15 templates, 15 being an inserted level, completing the last
// one brings no offer.
TEST_F(CompletionTest, AfterTheLastTemplateOfTheFirstPassNoInsertedOfferComes) {
  content.levels.resize(15);
  content.skinLevels.resize(15);
  // Without 15 in the inserted list no offer would be due anyway, and the test would pass without
  // proving anything.
  ASSERT_THAT(content.settings.insertBonusLevelsAt, Contains(15));
  store.SetInt(prefkeys::kCurrentLevel, 14);
  store.SetInt(prefkeys::kGameIterationCount, 0);
  Start();
  CompleteLevel();
  RunSeconds(1.5);
  const Vec2 at = Game().BonusLevelOfferPanel->GetAnchoredPosition();
  EXPECT_FALSE(at.x == 0 && at.y == 0) << "offer panel at " << at.x << ", " << at.y;
  EXPECT_TRUE(IsShown(Game().GiftFill)) << "the gift meter instead";
  // The pass has already gone from 0 to 1 when the offer is decided, which is why the inserted
  // level 15 no longer counts.
  EXPECT_EQ(Game().completeGameIterationCount, 1);
}

TEST_F(CompletionTest, ABonusLevelNeverAdvancesTheIndexNorLeadsToAnotherOffer) {
  // Index 9 would bring an offer after a standard level, so its absence below comes from the bonus
  // level alone.
  store.SetInt(prefkeys::kCurrentLevel, 9);
  store.SetInt(prefkeys::kPlayBonusLevel, 1);
  Start();
  ASSERT_TRUE(Game().playingBonusLevel);
  OwnEveryPack();
  CompleteLevel();
  RunSeconds(1.5);
  // The bonus level was played in between, so the standard level at index 9 is still the next one
  // to play.
  EXPECT_EQ(StoredInt(prefkeys::kCurrentLevel), 9);
  EXPECT_EQ(Game().winnings, content.settings.BonusLevelRewardCoinCount);
  EXPECT_NE(Game().BonusLevelOfferPanel->GetAnchoredPosition().y, 0.0f);
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText)) << "the next-level controls instead";
  EXPECT_EQ(Game().BonusLevel10xButtonCoinCount->GetText(),
            std::to_string(10 * content.settings.BonusLevelRewardCoinCount));
}

TEST_F(CompletionTest, TheWaitsRunInRealTimeWhileTheGameIsPaused) {
  store.SetInt(prefkeys::kCurrentLevel, 9);
  Start();
  // Stops the game clock before the win, so both waits can end only if they count real time.
  engine->SetTimeScale(0);
  BringAllHome();
  RunSeconds(1.05);
  EXPECT_TRUE(Game().levelComplete) << "completion comes at time scale 0";
  GameObject* offer = &Game().BonusLevelOfferPanel->GetGameObject();
  // Completion has just come, and the offer has a second wait of its own before its slide is
  // created.
  EXPECT_FALSE(world->tweens.IsTweening(offer));
  RunSeconds(1.05);
  EXPECT_TRUE(world->tweens.IsTweening(offer)) << "the offer comes at time scale 0";
  // The offer's slide runs on the game clock: it moves once the game runs again.
  engine->SetTimeScale(1);
  RunSeconds(0.3);
  const Vec2 at = Game().BonusLevelOfferPanel->GetAnchoredPosition();
  EXPECT_TRUE(at.x == 0 && at.y == 0);
}

TEST_F(CompletionTest, WithEveryPackWonTheControlsComeAtOnce) {
  // The ten-times button appears only when its video is ready, so the host has to report it before
  // the controls are shown.
  fakes.host.SetReady("double_qtvk", true);
  Start();
  // Ownership may be written after Start, because the store is asked for the missing packs at
  // completion.
  OwnEveryPack();
  CompleteLevel();
  EXPECT_FALSE(IsShown(Game().GiftFill));
  ASSERT_TRUE(IsShown(Game().BonusLevel10xButton));
  ASSERT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
  EXPECT_EQ(Game().SkipBonusLevelRewardText->GetText(), "不用了，谢谢");
  EXPECT_EQ(Game().BonusLevel10xButtonCoinCount->GetText(), std::to_string(Game().winnings * 10));
  // The text is already active but fully transparent, so being shown does not yet mean that the
  // player can see it.
  EXPECT_FLOAT_EQ(Game().SkipBonusLevelRewardText->GetAlpha(), 0.0f);
  RunSeconds(0.9);
  EXPECT_FLOAT_EQ(Game().SkipBonusLevelRewardText->GetAlpha(), 0.0f) << "the text waits a second";
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(Game().SkipBonusLevelRewardText->GetAlpha(), 1.0f);
  // The ten-times button rises from below to where it is laid out.
  EXPECT_FLOAT_EQ(Game().BonusLevel10xButton->GetComponent<RectTransform>()->GetAnchoredPosition().y,
                  kTenTimesLaidOutHeight);
  EXPECT_FALSE(IsShown(Game().GoToNextButton));
}

TEST_F(CompletionTest, TheTenTimesButtonIsHiddenWhileItsVideoIsNotReady) {
  Start();
  OwnEveryPack();
  CompleteLevel();
  EXPECT_FALSE(IsShown(Game().BonusLevel10xButton));
  // The no-thanks text does not depend on the video and remains the way on to the next level.
  EXPECT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
}

TEST_F(CompletionTest, TheTenTimesButtonSlidesUpFromMinusTwoHundredIntoItsPlace) {
  fakes.host.SetReady("double_qtvk", true);
  Start();
  OwnEveryPack();
  CompleteLevel();
  RunSeconds(2.5);  // the first rise is over
  auto* rect = Game().BonusLevel10xButton->GetComponent<RectTransform>();
  // Read after the first rise has ended; earlier it would be a point on the way and not the
  // laid-out place.
  const Vec2 laidOut = rect->GetAnchoredPosition();
  Game().ShowNextLevelControls(false);
  EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, -200.0f);
  // The world centre follows what is seen on the screen, so a jump caused by a changed anchor
  // would show here even if the anchored position looked right.
  float lowest = rect->GetWorldCenter().y, last = lowest;
  // 47 frames are about 0.78 seconds, just past the end of the slide.
  for (int frame = 0; frame < 47; ++frame) {  // 0.75 s at 60 frames per second, and a bit
    engine->RunFrames(1);
    const float y = rect->GetWorldCenter().y;  // screen pixels, up
    // The small tolerance absorbs rounding between frames that should be level.
    EXPECT_GE(y, last - 1e-3f) << "never downwards, frame " << frame;
    last = y;
  }
  EXPECT_EQ(rect->GetAnchoredPosition(), laidOut);
  EXPECT_GT(last, lowest + 100) << "a visible slide up";
}

TEST_F(CompletionTest, ShowingTheControlsTwiceKeepsTheirLaidOutPlaceAndAlpha) {
  fakes.host.SetReady("double_qtvk", true);
  Start();
  OwnEveryPack();
  CompleteLevel();
  RunSeconds(0.2);
  // The second call finds the button part of the way up and the text transparent. If it took those
  // as the targets, the button would stop too low and the text would never appear.
  Game().ShowNextLevelControls(false);  // while the first rise and fade still run
  RunSeconds(2.5);
  EXPECT_FLOAT_EQ(Game().BonusLevel10xButton->GetComponent<RectTransform>()->GetAnchoredPosition().y,
                  kTenTimesLaidOutHeight);
  EXPECT_FLOAT_EQ(Game().SkipBonusLevelRewardText->GetAlpha(), 1.0f);
}

TEST_F(CompletionTest, OnATabletScreenTheNextButtonIsAtHalfScale) {
  GameOptions tablet;
  // A 3:4 screen, which the game treats as a tablet; the phone test below uses the default screen.
  tablet.screen = Screen{1536, 2048};
  Start(tablet);
  CompleteLevel();
  EXPECT_FLOAT_EQ(Game().GoToNextButton->GetTransform().GetLocalScale().x, 0.5f);
}

TEST_F(CompletionTest, OnAPhoneScreenTheNextButtonKeepsItsScale) {
  Start();
  CompleteLevel();
  EXPECT_FLOAT_EQ(Game().GoToNextButton->GetTransform().GetLocalScale().x, 1.0f);
}

TEST_F(CompletionTest, AWindowMadeTabletShapedAndThenPhoneShapedAgainShowsItsControlsAtFullScale) {
  GameOptions tablet;
  tablet.screen = Screen{1536, 2048};
  Start(tablet);
  OwnEveryPack();
  const Transform* row = CurrentLayout().buttonConfigPanel->GetTransform().GetChild(0);
  const Transform* tap = &Game().TapToStartImage->GetTransform();
  const Transform* grid = &Game().skinButtonsContainer->GetTransform();
  // Proves that the tablet shape really shrank the row, otherwise full scale after the resize
  // would say nothing.
  ASSERT_LT(row->GetLocalScale().x, 1.0f);
  script.Resize(540, 1170);
  // The new size comes in through the scripted input, so a frame has to run before the reload can
  // see it.
  RunFrames(1);
  Game().Reset();  // the same level again, as closing the skins panel reloads it
  Game().LoadLevel();
  // The same layout must serve the level again, or the check would look at a row that was never
  // shrunk.
  ASSERT_EQ(CurrentLayout().buttonConfigPanel->GetTransform().GetChild(0), row);
  for (const Transform* shown : {tap, grid, row}) {
    EXPECT_FLOAT_EQ(shown->GetLocalScale().x, 1.0f) << shown->GetGameObject().GetName();
  }
  // The next button takes its scale at completion and not at loading, so it needs its own round: a
  // win on the tablet shape, then one on the phone shape.
  script.Resize(1536, 2048);
  RunSeconds(1.1);
  CompleteLevel();
  ASSERT_FLOAT_EQ(Game().GoToNextButton->GetTransform().GetLocalScale().x, 0.5f);
  script.Resize(540, 1170);
  RunFrames(1);
  Game().GoToNextLevel();
  RunSeconds(1.1);
  CompleteLevel();
  EXPECT_FLOAT_EQ(Game().GoToNextButton->GetTransform().GetLocalScale().x, 1.0f);
}

TEST_F(CompletionTest, GoToNextLevelResetsTheBoardAndLoadsTheNextLevel) {
  Start();
  OwnEveryPack();
  CompleteLevel();
  // Ids are kept instead of pointers, because a new bead may be given the address of a destroyed
  // one.
  std::vector<std::uint64_t> oldBeads;
  for (BallController* ball : Game().balls) oldBeads.push_back(ball->GetGameObject().GetId());
  ASSERT_FALSE(oldBeads.empty());
  Game().GoToNextLevel();
  // Beads are only marked for destruction by the reset; the frame lets the change of level settle
  // before the board is inspected.
  RunFrames(1);
  EXPECT_FALSE(Game().levelComplete);
  EXPECT_FALSE(IsShown(Game().GameCompletePanel));
  EXPECT_EQ(Game().currentLevelIndex, 1);
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 2");
  // The board holds one bead more than the level's BallCount.
  EXPECT_EQ(static_cast<int>(Game().balls.size()), content.levels.at(1).BallCount + 1);
  for (BallController* ball : Game().balls) {
    for (std::uint64_t old : oldBeads) ASSERT_NE(ball->GetGameObject().GetId(), old);
  }
  int home = 0;
  for (HomeCompartmentController* c : Game().board->homeCompartments) home += c->ballsHomeCount;
  // If the counts of the won level survived, the new level could count as won as soon as it loads.
  EXPECT_LT(home, static_cast<int>(Game().balls.size()));
}

TEST_F(CompletionTest, ResetDestroysTheBeadsAndEmptiesGroupsAndCounts) {
  Start();
  BoardController* board = Game().board;
  // Written to the field directly, so there is a count to clear without starting a completion.
  board->homeCompartments.front()->ballsHomeCount = 7;
  std::vector<GameObject*> beads;
  // Collected before the reset empties the list. The pointers can still be read afterwards because
  // no frame runs, so the beads are pending and not yet gone.
  for (BallController* ball : Game().balls) beads.push_back(&ball->GetGameObject());
  Game().Reset();
  EXPECT_TRUE(Game().balls.empty());
  EXPECT_TRUE(Game().ballColorLists.empty());
  EXPECT_TRUE(Game().skinObjectLists.empty());
  for (HomeCompartmentController* c : board->homeCompartments) {
    EXPECT_EQ(c->ballsHomeCount, 0);
    EXPECT_EQ(c->ballList, nullptr);
  }
  for (GameObject* bead : beads) EXPECT_TRUE(bead->IsDestroyPending());
  // Nothing else: a second reset with no beads leaves the same.
  Game().Reset();
  EXPECT_TRUE(Game().balls.empty());
}

TEST_F(CompletionTest, TheNextButtonLeadsToTheNextLevel) {
  Start();
  CompleteLevel();
  // With true the plain next button is shown; the other tests pass false and get the ten-times
  // button and the no-thanks text.
  Game().ShowNextLevelControls(true);
  EXPECT_TRUE(IsShown(Game().GoToNextButton));
  RunFrames(1);
  Tap("GoToNextButton");
  EXPECT_FALSE(Game().levelComplete);
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 2");
}

// The skins panel can be opened in the second between the last bead home and the panel: a
// pack chosen there must not start the won level over and take its completion with it,
// whether the panel is closed within the second or after the completion came behind it.
class PackChosenAsTheLevelIsWonTest : public CompletionFixture, public ::testing::WithParamInterface<double> {};

TEST_P(PackChosenAsTheLevelIsWonTest, KeepsTheWonLevelAndPlaysTheNextInThePack) {
  constexpr int kPack = 3;
  // The pack must be owned beforehand, so that tapping its button chooses it.
  store.SetInt("SkinAcquired_3", 1);
  store.SetInt("CurrentLevel", 3);  // level 4: no bonus offer follows
  store.SetInt("EarnedCoins", 0);
  store.SetString("NewUser", "true");
  Start();
  Tap("TapToStartImage");
  BringAllHome();
  RunFrames(2);
  Tap("openSkinsUIButton");
  Tap("SkinButton" + std::to_string(kPack));
  // Guards the setup: if the taps took longer than the wait, the pack would be chosen after
  // completion and the case would test something else.
  ASSERT_FALSE(Game().levelComplete) << "the taps must fall inside the second";
  RunSeconds(GetParam());
  // The counter rises with each load, so an equal value after closing the panel shows that the
  // level was not reloaded.
  const int loads = Game().beadsGeneration;
  Tap("CloseSkinsUiButton");
  EXPECT_FALSE(Game().UIOpen);
  EXPECT_EQ(Game().beadsGeneration, loads) << "the won level is not started over";
  RunSeconds(1.1);
  EXPECT_TRUE(Game().levelComplete) << "the won level is completed";
  EXPECT_TRUE(IsShown(Game().GameCompletePanel));
  EXPECT_GT(StoredInt("EarnedCoins"), 0) << "and paid";
  EXPECT_EQ(StoredInt("CurrentLevel"), 4);
  RunGiftMeter();
  RunSeconds(1.6);  // the no-thanks text fades in
  Tap("SkipBonusLevelRewardText");
  // The stored index went from 3 to 4 at completion; a second completion, or the tap itself, must
  // not move it to 5.
  EXPECT_EQ(StoredInt("CurrentLevel"), 4) << "one level won, one advance";
  // The choice made during the win is not lost but takes effect with this load.
  EXPECT_EQ(Game().skinMode, SkinMode::Skin) << "the next level is played in the chosen pack";
  EXPECT_EQ(Game().currentSkinPackIndex, kPack);
}

// With 0.0 the panel closes before completion; with 1.2 the completion has already come behind the
// open panel.
INSTANTIATE_TEST_SUITE_P(ClosedWithinTheSecondOrAfter, PackChosenAsTheLevelIsWonTest, ::testing::Values(0.0, 1.2));

TEST_F(CompletionTest, PlaysThreeLevelsInARowWithTheProgressStoredAfterEach) {
  store.SetInt(prefkeys::kCurrentLevel, 6);  // levels 7 to 9: no bonus offer among them
  Start();
  OwnEveryPack();
  for (int level = 7; level <= 9; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Game().LevelText->GetText(), "关卡 " + std::to_string(level));
    const int coinsBefore = store.GetInt(prefkeys::kEarnedCoins, 0);
    CompleteLevel();
    // Winning level 7, which is index 6, stores index 7, so the stored index equals the number of
    // the level just won.
    EXPECT_EQ(StoredInt(prefkeys::kCurrentLevel), level);
    EXPECT_EQ(store.GetInt(prefkeys::kEarnedCoins, 0), coinsBefore + Game().winnings);
    // Long enough for the no-thanks text to fade in after its one-second wait.
    RunSeconds(2.1);
    ASSERT_TRUE(IsShown(Game().SkipBonusLevelRewardText));
    Game().SkipBonusLevelButton();  // the no-thanks text
    // Gives the newly loaded level its hand-over to play before the next round completes it.
    RunSeconds(1.1);
  }
}

}  // namespace
}  // namespace mb::test
