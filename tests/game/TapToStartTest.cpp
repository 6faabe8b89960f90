// The tap that hands a loaded level to the player.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/Guide_scr.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

class TapToStartTest : public StartupFixture {
 protected:
  void SetUp() override {
    Start();
    RunSeconds(0.3);  // the splash has faded
  }
  GameObject* TapArea() { return &Game().TapToStartImage->GetGameObject(); }
};

TEST_F(TapToStartTest, FirstPressShowsTheLevelsButtonsAndTheGuidesFirstStep) {
  EXPECT_TRUE(TapArea()->IsActiveSelf());
  Tap("TapToStartImage");
  EXPECT_TRUE(Game().userTapped);
  EXPECT_FALSE(TapArea()->IsActiveSelf());
  EXPECT_EQ(ShownLayoutPanel(), CurrentLayout().buttonConfigPanel);
  ASSERT_NE(Guide_scr::Instance, nullptr);
  EXPECT_TRUE(Guide_scr::Instance->guideAnimations[0]->IsActiveSelf());
  EXPECT_TRUE(Guide_scr::Instance->guideImgs[0]->IsActiveSelf());
}

TEST_F(TapToStartTest, ASecondTapDoesNothing) {
  Game().TapToStartButton(TapArea());
  ASSERT_TRUE(Game().userTapped);
  // Undo what the first tap showed; a second tap must not show it again.
  GameObject* panel = CurrentLayout().buttonConfigPanel;
  panel->SetActive(false);
  Game().ShowSettingMenu(true);
  Game().TapToStartButton(TapArea());
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_TRUE(Game().PrivacyPolicyButton->IsActiveSelf()) << "the menu stays open";
}

TEST_F(TapToStartTest, OnlyThePressOfTheTapAreaCounts) {
  Game().TapToStartButton(Game().SettingsButton);
  EXPECT_FALSE(Game().userTapped);
  EXPECT_EQ(ShownLayoutPanel(), nullptr);
}

TEST_F(TapToStartTest, EveryLoadWaitsForANewTap) {
  Tap("TapToStartImage");
  Game().LoadLevel();
  EXPECT_FALSE(Game().userTapped);
  EXPECT_TRUE(TapArea()->IsActiveSelf());
  // A layout that serves the new level keeps its state (completion hides the buttons
  // before the next load); the others are hidden.
  EXPECT_EQ(ShownLayoutPanel(), CurrentLayout().buttonConfigPanel);
  Tap("TapToStartImage");
  EXPECT_TRUE(Game().userTapped);
}

TEST_F(TapToStartTest, LoadingClosesTheSettingsMenu) {
  Game().ShowSettingMenu(true);
  ASSERT_TRUE(Game().PrivacyPolicyButton->IsActiveSelf());
  Game().LoadLevel();
  EXPECT_FALSE(Game().PrivacyPolicyButton->IsActiveSelf());
  EXPECT_TRUE(Game().SettingsButton->IsActiveSelf());
}

}  // namespace
}  // namespace mb::test
