// Leaving the game in the window, without a display: the window's session with its desktop
// stand-ins, the overlay and a profile on disk. Escape pauses the game under the exit
// panel; confirming ends the main loop (the window then closes with status 0) with the
// progress on disk; the channel's own dialog quits from its own button.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/DesktopOverlay.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/ui/UiQuery.h"
#include "src/services/ExitGameManager.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

class WindowExitTest : public ::testing::Test {
 protected:
  void Open() {
    RunOptions options;
    options.profileDir = profile.Path();
    std::ostringstream err;
    session = GameSession::Start(options, err);
    ASSERT_TRUE(session) << err.str();
    // What the window does with its session.
    session->GetWorld().exitGameManager->quitOnConfirm = true;
    DesktopOverlay::Build(Engine().GetScene(), session->GetDesktop().GetHost(), session->GetDesktop().GetRatePrompt());
    session->GetWorld().input.AddSource(script);
    Engine().RunFrames(90);
  }
  void TearDown() override {
    session.reset();
    Log::SetFile("");
    Log::SetStderrLevel(LogLevel::Warning);
  }
  mb::Engine& Engine() { return session->GetEngine(); }
  void Tap(const std::string& name) {
    ASSERT_TRUE(TapUiElement(script, Engine().GetScene(), name)) << name << " is not shown";
    Engine().RunFrames(script.GetRemainingFrames() + 1);
  }
  void Escape() {
    script.Back();
    Engine().RunFrames(script.GetRemainingFrames() + 1);
  }

  testing::ProfileDir profile;
  ScriptedInput script;
  std::unique_ptr<GameSession> session;
};

TEST_F(WindowExitTest, EscapePausesUnderThePanelNoResumesAndConfirmingQuitsWithTheProgressKept) {
  // The exit ad stays away, so the panel shows at once.
  profile.Write("services.json", R"({"placements": {"exit_game": {"ready": false}}})");
  Open();
  Tap("TapToStartImage");
  Tap("Button2");  // finishes the guide: progress to keep
  Escape();
  EXPECT_EQ(Engine().GetTimeScale(), 0);
  Tap("NoButton");
  EXPECT_EQ(Engine().GetTimeScale(), 1);
  EXPECT_FALSE(Engine().IsQuitRequested());
  Escape();
  Tap("YesButton");
  EXPECT_TRUE(Engine().IsQuitRequested());

  session.reset();
  const std::unique_ptr<PrefStore> store = OpenPrefStore(profile.Path());
  EXPECT_EQ(store->GetString("NewUser", ""), "true");
  EXPECT_EQ(store->GetInt("EnableHaptic", -1), 1);
}

TEST_F(WindowExitTest, TheExitAdComesFirstAndThePanelWaitsBehindIt) {
  Open();
  Escape();
  ASSERT_NE(session->GetDesktop().GetHost().GetFullScreenAd(), nullptr);
  EXPECT_NE(Engine().GetScene().Find("ExitPanel"), nullptr);
  Tap("Close");  // the ad's
  Tap("YesButton");
  EXPECT_TRUE(Engine().IsQuitRequested());
}

TEST_F(WindowExitTest, TheChannelsOwnDialogQuitsFromItsQuitButton) {
  profile.Write("services.json", R"({"exitDialogSupported": true, "placements": {"exit_game": {"ready": false}}})");
  Open();
  Escape();
  EXPECT_EQ(session->GetDesktop().GetHost().GetOpenPage(), HostPage::ExitDialog);
  EXPECT_EQ(Engine().GetScene().Find("ExitPanel"), nullptr);
  Tap("Stay");  // the dialog's: the touch resumes the game
  EXPECT_EQ(Engine().GetTimeScale(), 1);
  EXPECT_FALSE(Engine().IsQuitRequested());
  Escape();
  Tap("Quit");
  EXPECT_TRUE(Engine().IsQuitRequested());
}

}  // namespace
}  // namespace mb
