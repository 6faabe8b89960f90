// The first-time guide on the whole game, driven through the pointer: the first tap shows
// step 0, a press once the player has tapped counts 180 frames down to step 1, the first
// release after it counts 300 frames down to step 2, the second color button finishes the
// guide for good at any step, and the countdowns stand still while another panel is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiQuery.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "engine/physics/Rigidbody.h"
#include "src/game/Progress.h"
#include "src/board/MagTubeController.h"
#include "src/ui/GuideHandController.h"
#include "src/ui/Guide_scr.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

class GuideTest : public StartupFixture {
 protected:
  void SetUp() override { StartLevel(); }
  void StartLevel() {
    Start();
    RunSeconds(1.2);  // the level is handed over
  }
  Guide_scr& Guide() { return *Guide_scr::Instance; }
  /// The step's hand and hint are on screen.
  bool Shows(int step) {
    const auto n = static_cast<std::size_t>(step);
    return Guide().guideAnimations.at(n)->IsActiveInHierarchy() &&
           Guide().guideImgs.at(n)->IsActiveInHierarchy();
  }
  bool ShowsNothing() { return !Shows(0) && !Shows(1) && !Shows(2); }
  /// A press and a release (two frames) on the board, where no UI takes the pointer.
  void TapBoard() {
    script.Tap(kBoardPoint);
    RunFrames(script.GetRemainingFrames());
  }
  /// The first tap of the level, then the frames up to step 1.
  void ReachStep1() {
    Tap("TapToStartImage");
    RunFrames(179);
  }
  /// From step 1, the release that starts the second countdown and the frames up to step 2.
  void ReachStep2() {
    TapBoard();
    RunFrames(300);
  }

  /// From the level's start, the first tap and the frames up to step `step` (0, 1 or 2).
  void ReachStep(int step) {
    Tap("TapToStartImage");
    if (step >= 1) RunFrames(179);
    if (step >= 2) ReachStep2();
  }

  const Vec2 kBoardPoint{620, 1500};
};

TEST_F(GuideTest, LeadsANewPlayerThroughItsThreeStepsOnItsFrameCounts) {
  EXPECT_TRUE(ShowsNothing()) << "nothing before the first tap";
  Tap("TapToStartImage");  // its press starts the first countdown; its release is frame 1
  EXPECT_TRUE(Shows(0));
  RunFrames(178);
  EXPECT_TRUE(Shows(0));
  EXPECT_FALSE(Shows(1));
  RunFrames(1);  // the 180th frame after the press
  EXPECT_TRUE(Shows(1));
  EXPECT_FALSE(Shows(0));
  // Releases before step 1 started nothing: the second countdown starts at this release.
  TapBoard();
  RunFrames(299);
  EXPECT_TRUE(Shows(1));
  EXPECT_FALSE(Shows(2));
  RunFrames(1);
  EXPECT_TRUE(Shows(2));
  EXPECT_FALSE(Shows(1));
  EXPECT_FALSE(Shows(0));
  EXPECT_FALSE(Progress(store).HasNewUser()) << "only the second color button finishes it";
}

TEST_F(GuideTest, EachStepRunsOnceHoweverOftenThePlayerTouches) {
  ReachStep1();
  ReachStep2();
  ASSERT_TRUE(Shows(2));
  for (int i = 0; i < 4; ++i) {
    TapBoard();
    RunFrames(200);
  }
  EXPECT_TRUE(Shows(2));
  EXPECT_FALSE(Shows(1)) << "step 1 came back";
  Guide().Step1();
  EXPECT_FALSE(Shows(1)) << "step 1 ran twice";
}

// A pack won in the skins panel starts the level over, and its first tap calls on the guide
// again: the step that shows stays the only one (step 0 does not come back beside it).
TEST_F(GuideTest, ALevelStartedOverInANewPackKeepsTheStepItWasAt) {
  store.SetInt("EarnedCoins", 300);
  Restart();
  RunSeconds(1.2);
  for (const int step : {1, 2}) {
    SCOPED_TRACE("at step " + std::to_string(step));
    if (step == 1) {
      ReachStep1();
    } else {
      ReachStep2();
    }
    ASSERT_TRUE(Shows(step));
    Tap("openSkinsUIButton");
    if (step == 1) {  // the first time, the coins buy a pack: the level starts over on closing
      Tap("skinsUiUnlockRandomButton");
      RunSeconds(5);
    } else {  // the second, the colors again
      Tap("SkinButton0");
    }
    Tap("CloseSkinsUiButton");
    RunSeconds(1.2);
    ASSERT_FALSE(Game().userTapped) << "the level did not start over";
    Tap("TapToStartImage");
    RunFrames(10);
    EXPECT_TRUE(Shows(step));
    for (int other = 0; other < 3; ++other) {
      if (other == step) continue;
      EXPECT_FALSE(Shows(other)) << "step " << other << " shows beside step " << step;
    }
  }
}

TEST_F(GuideTest, APressBeforeTheFirstTapStartsNoCountdown) {
  // The settings button lies over the tap-to-start area: its press is not the first tap.
  Tap("SettingsButton");
  Tap("SettingsButton");
  ASSERT_FALSE(Game().userTapped);
  RunFrames(200);
  EXPECT_TRUE(ShowsNothing());
  Tap("TapToStartImage");
  RunFrames(100);
  EXPECT_TRUE(Shows(0)) << "step 1 came early: an earlier press started its countdown";
  RunFrames(79);
  EXPECT_TRUE(Shows(1));
}

TEST_F(GuideTest, TheCountdownsStandStillWhileTheSkinsPanelIsOpen) {
  Tap("TapToStartImage");
  RunFrames(100);  // 79 frames to go
  Tap("openSkinsUIButton");  // counts on its press; the panel opens on the release
  ASSERT_TRUE(Guide().toOtherPanel);
  RunFrames(400);
  EXPECT_FALSE(Shows(1));
  Tap("CloseSkinsUiButton");  // the panel closes on the release, which counts again
  ASSERT_FALSE(Guide().toOtherPanel);
  RunFrames(76);
  EXPECT_FALSE(Shows(1));
  RunFrames(1);
  EXPECT_TRUE(Shows(1)) << "the countdown resumes where it stood";
  // A release while the panel is open starts no countdown: the second one starts with the
  // release that closes the panel.
  Tap("openSkinsUIButton");
  TapBoard();
  RunFrames(50);
  Tap("CloseSkinsUiButton");
  RunFrames(299);
  EXPECT_FALSE(Shows(2));
  RunFrames(1);
  EXPECT_TRUE(Shows(2));
}

// The second color button ends the guide at whichever step shows, and the guide never
// shows again, also not on the first level of the next start.
class GuideFinishTest : public GuideTest, public ::testing::WithParamInterface<int> {};

TEST_P(GuideFinishTest, TheSecondColorButtonFinishesItForGood) {
  const int step = GetParam();
  ReachStep(step);
  ASSERT_TRUE(Shows(step));
  Tap("Button2");
  RunFrames(1);
  EXPECT_TRUE(ShowsNothing());
  EXPECT_EQ(store.GetString("NewUser", ""), "true");
  RunFrames(600);
  EXPECT_TRUE(ShowsNothing()) << "a countdown brought a step back";

  Restart();
  RunSeconds(1.2);
  EXPECT_EQ(Progress(store).GetCurrentLevel(), 0) << "still the first level";
  Tap("TapToStartImage");
  RunFrames(500);
  EXPECT_TRUE(ShowsNothing());
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, GuideFinishTest, ::testing::Values(0, 1, 2));

// The first level won at any step of the guide: the completion panel and the swirl show no
// hand or hint, and no countdown brings one back meanwhile.
class GuideCompletionTest : public GuideTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Drops every bead still out over its own compartment, as the player's carries would.
  void SendEveryBeadHome() {
    for (BallController* bead : Game().balls) {
      if (bead->isHome) continue;
      for (HomeCompartmentController* home : Game().board->homeCompartments) {
        if (!home->homeEnabled || home->ballColor != bead->ballColor) continue;
        bead->GetTransform().SetPosition(home->getNextDropPointPosition(1.2f));
        bead->GetBody()->SetVelocity(Vec3::Zero());
        break;
      }
    }
  }
};

TEST_P(GuideCompletionTest, ALevelWonBeforeTheGuideEndsShowsNoHandUnderTheCompletionPanel) {
  const int step = GetParam();
  ReachStep(step);
  ASSERT_TRUE(Shows(step));
  SendEveryBeadHome();
  for (int i = 0; i < 600 && !Game().levelComplete; ++i) RunFrames(1);
  ASSERT_TRUE(Game().GameCompletePanel->IsActiveInHierarchy());
  RunFrames(1);  // the guide sees the panel on its next frame, while the panel fades in from clear
  EXPECT_TRUE(ShowsNothing()) << "under the completion panel";
  RunFrames(400);  // the swirl, and past any countdown that was running
  EXPECT_TRUE(ShowsNothing()) << "a countdown brought a step back under the panel";
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, GuideCompletionTest, ::testing::Values(0, 1, 2));

// A content of one level plays the first level again after the win: the guide, not done
// yet, brings back the step it showed once the panel is gone.
TEST_F(GuideCompletionTest, TheStepComesBackWhenTheFirstLevelIsPlayedAgain) {
  content.levels.resize(1);
  Restart();
  RunSeconds(1.2);
  Tap("TapToStartImage");
  RunFrames(180);
  ASSERT_TRUE(Shows(1));
  SendEveryBeadHome();
  for (int i = 0; i < 600 && !Game().levelComplete; ++i) RunFrames(1);
  // On through the completion's controls (a gift lost, the ten-times offer declined) as
  // they show, to the level's next load.
  for (int i = 0; i < 60 && Game().GameCompletePanel->IsActiveInHierarchy(); ++i) {
    RunSeconds(0.5);
    for (const char* control : {"LoseTheGiftText", "SkipBonusLevelRewardText", "GoToNextButton"}) {
      if (TapUiElement(script, engine->GetScene(), control)) RunFrames(script.GetRemainingFrames());
    }
  }
  RunSeconds(1.2);
  ASSERT_EQ(Progress(store).GetCurrentLevel(), 0);
  ASSERT_FALSE(Game().GameCompletePanel->IsActiveInHierarchy());
  EXPECT_TRUE(Shows(1));
}

// The first hand presses on the first color button wherever the level's layout puts it,
// also at the tablet aspect, where the buttons show at half scale.
TEST_F(GuideTest, TheFirstHandTapsTheFirstColorButtonOnPhoneAndTablet) {
  for (const Screen screen : {Screen{1242, 2688}, Screen{1536, 2048}}) {
    world.reset();
    engine.reset();
    Start(GameOptions{.screen = screen});
    RunSeconds(1.2);
    Tap("TapToStartImage");
    RunFrames(1);
    const Vec2 fingertip = Guide().guideAnimations[0]->GetComponent<RectTransform>()->GetWorldCenter();
    const Vec2 button = Find("Button1") ? GetScreenCenter(*engine->GetScene().Find("Button1")) : Vec2{};
    EXPECT_NEAR(fingertip.x, button.x, 1.0f) << screen.width << "x" << screen.height;
    EXPECT_NEAR(fingertip.y, button.y, 1.0f) << screen.width << "x" << screen.height;
  }
}

// The tapping hand stands to the button it taps as it does on a phone where tablets shrink
// the color buttons' row; where landscape windows grow the row, near the screen's bottom
// edge, the hand keeps its size and stays on the screen.
TEST_F(GuideTest, TheTappingHandIsNoLargerAgainstItsButtonThanOnAPhoneAndStaysOnScreen) {
  struct Shown {
    float handToButton = 0;
    Rect hand;
  };
  auto show = [this](Screen screen) {
    world.reset();
    engine.reset();
    Start(GameOptions{.screen = screen});
    RunSeconds(1.2);
    Tap("TapToStartImage");
    RunFrames(30);  // past the press's dip
    const Transform* picture = Guide().guideAnimations[0]->GetTransform().FindChild("Picture");
    const GameObject* button = engine->GetScene().Find("Button1");
    if (!picture || !button) return Shown{};
    const Rect hand = picture->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
    return Shown{hand.height / button->GetComponent<RectTransform>()->GetWorldRect().width, hand};
  };
  const float phone = show(Screen{540, 1170}).handToButton;
  ASSERT_GT(phone, 0.0f);
  struct Case {
    Screen screen;
    bool rowShrinks;
  };
  for (const Case& c : {Case{{1536, 2048}, true}, Case{{900, 1200}, true}, Case{{1280, 720}, false},
                        Case{{1920, 1080}, false}}) {
    const Shown shown = show(c.screen);
    const std::string name = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    if (c.rowShrinks) {
      EXPECT_NEAR(shown.handToButton / phone, 1.0f, 0.05f) << name;
    }
    EXPECT_LE(shown.handToButton / phone, 1.05f) << name;
    EXPECT_GE(shown.hand.y, 0.0f) << name << ": the hand runs off the bottom edge";
  }
}

TEST_F(GuideTest, AStoredNewUserMeansNoGuideEvenOnTheFirstLevel) {
  world.reset();
  engine.reset();
  store.SetString("NewUser", "true");
  StartLevel();
  Tap("TapToStartImage");
  for (int i = 0; i < 3; ++i) {
    TapBoard();
    RunFrames(200);
    EXPECT_TRUE(ShowsNothing());
  }
}

TEST_F(GuideTest, FromTheSecondLevelOnTheGuideIsGone) {
  world.reset();
  engine.reset();
  store.SetInt("CurrentLevel", 1);
  StartLevel();
  Tap("TapToStartImage");
  RunFrames(400);
  EXPECT_TRUE(ShowsNothing());
  EXPECT_FALSE(Guide().GetGameObject().IsActiveSelf());
}

}  // namespace
}  // namespace mb::test
