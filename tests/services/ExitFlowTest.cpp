// The back key on the whole game, through the input: on a channel without its own dialog it
// pauses the game under one exit panel with its native ad, whose buttons resume the game; on
// a channel with a dialog it shows that and the game waits for the next touch. Every press
// opens the "exit_game" ad. Headless, confirming the panel never quits.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "src/services/ExitGameManager.h"
#include "src/services/ExitPanelUI.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

class ExitFlowTest : public StartupFixture {
 protected:
  void SetUp() override {
    Start();
    RunSeconds(1.2);  // the level is handed over
    Tap("TapToStartImage");
  }
  void Back() {
    script.Back();
    RunFrames(script.GetRemainingFrames());
  }
  int Panels() {
    int n = 0;
    for (GameObject* root : engine->GetScene().GetRootObjects()) {
      if (root->GetName() == "ExitPanel" && !root->IsDestroyPending()) ++n;
    }
    return n;
  }
  int Calls(const std::string& name, const std::string& placement) {
    int n = 0;
    for (const RecordedCall& call : fakes.host.GetLog().GetCalls()) {
      if (call.name == name && !call.args.empty() && call.args[0] == placement) ++n;
    }
    return n;
  }
  bool Paused() { return engine->GetTimeScale() == 0; }
  /// Game time stands still over a few frames.
  bool GameTimeStands() {
    const double before = engine->GetTime().time;
    RunFrames(10);
    return engine->GetTime().time == before;
  }
};

TEST_F(ExitFlowTest, BackPausesTheGameUnderOneExitPanelWithItsNativeAd) {
  Back();
  EXPECT_EQ(Panels(), 1);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(GameTimeStands());
  EXPECT_TRUE(ExitGameManager::isExistExitPanel);
  EXPECT_TRUE(ScreenCover::IsScreenCovered(engine->GetScene())) << "the tube would follow the pointer";
  EXPECT_EQ(Calls("OpenPlacementAd", "exit_game"), 1);
  ASSERT_EQ(Calls("OpenNativePlacementAd", "load_msg"), 1);
  // Over the panel's slot, in screen pixels.
  const Rect slot = engine->GetScene().Find("AdYuans")->GetComponent<RectTransform>()->GetWorldRect();
  const std::string area = std::to_string(static_cast<int>(slot.x)) + "," + std::to_string(static_cast<int>(slot.y)) +
                           " " + std::to_string(static_cast<int>(slot.width)) + "x" +
                           std::to_string(static_cast<int>(slot.height));
  const std::vector<std::string> lines = fakes.host.GetLog().GetLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OpenNativePlacementAd(load_msg, " + area + ")"), lines.end());
  Back();
  EXPECT_EQ(Panels(), 1) << "a second press spawns no second panel";
  EXPECT_EQ(Calls("OpenPlacementAd", "exit_game"), 2);
  EXPECT_EQ(Calls("OpenNativePlacementAd", "load_msg"), 1);
}

struct Answer {
  const char* button;
  int loadMsgAds;  ///< "load_msg" ads opened by the answer
};

class ExitPanelAnswerTest : public ExitFlowTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ExitPanelAnswerTest, EveryAnswerClosesThePanelAndResumesTheGame) {
  Back();
  ASSERT_EQ(Panels(), 1);
  Tap(GetParam().button);
  EXPECT_EQ(Panels(), 0);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(GameTimeStands());
  EXPECT_FALSE(ExitGameManager::isExistExitPanel);
  EXPECT_FALSE(ScreenCover::IsScreenCovered(engine->GetScene()));
  EXPECT_EQ(Calls("OpenPlacementAd", "load_msg"), GetParam().loadMsgAds);
  EXPECT_EQ(Calls("ClosePlacementAd", "load_msg"), 1) << "the panel's native ad goes with it";
  EXPECT_EQ(fakes.host.GetLog().Count("QuitApplication"), 0) << "headless, confirming never quits";
  Back();
  EXPECT_EQ(Panels(), 1) << "the next press opens a panel again";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitPanelAnswerTest,
                         ::testing::Values(Answer{"YesButton", 1}, Answer{"NoButton", 0}, Answer{"CloseButton", 1}),
                         [](const ::testing::TestParamInfo<Answer>& p) { return std::string(p.param.button); });

TEST_F(ExitFlowTest, OnADevicesPlayerConfirmingQuits) {
  world->exitGameManager->quitOnConfirm = true;  // as the window sets it
  Back();
  Tap("NoButton");
  EXPECT_EQ(fakes.host.GetLog().Count("QuitApplication"), 0);
  Back();
  Tap("YesButton");
  EXPECT_EQ(fakes.host.GetLog().Count("QuitApplication"), 1);
  // The ad is asked for before the game goes, as on a phone.
  const std::vector<std::string> lines = fakes.host.GetLog().GetLines();
  EXPECT_EQ(lines.back(), "QuitApplication()");
}

TEST_F(ExitFlowTest, TheChannelsOwnDialogPausesTheGameUntilTheNextTouch) {
  fakes.host.SetExitDialogSupported(true);
  Back();
  EXPECT_EQ(fakes.host.GetLog().Count("ShowExitDialog"), 1);
  EXPECT_EQ(Panels(), 0);
  EXPECT_EQ(Calls("OpenPlacementAd", "exit_game"), 1);
  EXPECT_TRUE(ExitGameManager::isExistExit);
  EXPECT_TRUE(GameTimeStands());
  script.Press({620, 1500});
  RunFrames(1);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(ExitGameManager::isExistExit);
  script.Release();
  RunFrames(1);
  EXPECT_FALSE(GameTimeStands());
}

}  // namespace
}  // namespace mb::test
