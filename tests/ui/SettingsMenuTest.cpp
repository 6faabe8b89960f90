// The settings menu on the whole game, through the pointer: the settings button folds the
// menu out and in, the vibration switch shows one button for the other state and keeps its
// setting in the store, and the channel decides which page buttons the menu offers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

// The order matters: Shown() reports names in this order, the tests compare whole lists, and the
// channel test takes neighbours as upper and lower buttons of the column.
const char* const kMenuButtons[] = {"PrivacyPolicyButton", "DisableVibrateButton", "EnableVibrateButton",
                                    "DisableSymbolsButton", "EnableSymbolsButton", "btn_feedBack",
                                    "G_GengDuoJingCai"};

class SettingsMenuTest : public StartupFixture {
 protected:
  void SetUp() override { StartGame(); }
  // Kept apart from SetUp so that a test can set the host's channel first, or start a second game
  // after taking the first one down.
  void StartGame() {
    Start();
    RunSeconds(0.3);  // the splash has faded
  }
  /// The names of the menu's buttons on screen, in the menu's order.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const char* name : kMenuButtons) {
      // This counts on Find passing over inactive objects: the buttons of a closed menu must not
      // be listed.
      if (engine->GetScene().Find(name)) names.push_back(name);
    }
    return names;
  }
  // The privacy button stands for the whole menu, since it is in the open menu on each channel
  // tested here.
  bool IsOpen() { return Game().PrivacyPolicyButton->IsActiveSelf(); }
};

TEST_F(SettingsMenuTest, TheFirstStartTurnsHapticsOnAndTheMenuOffersToTurnThemOff) {
  // Read before any tap, so the 1 comes from the start and not from a button.
  EXPECT_EQ(StoredInt("EnableHaptic"), 1);
  EXPECT_TRUE(Game().enableHaptic);
  EXPECT_TRUE(Shown().empty()) << "the menu starts closed";
  Tap("SettingsButton");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton"}));
}

TEST_F(SettingsMenuTest, TheVibrationButtonsSwitchHapticsAndKeepTheSettingAcrossStarts) {
  Tap("SettingsButton");
  Tap("DisableVibrateButton");
  EXPECT_EQ(StoredInt("EnableHaptic"), 0);
  EXPECT_FALSE(Game().enableHaptic);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PrivacyPolicyButton", "EnableVibrateButton", "EnableSymbolsButton"}));

  // The new game runs over the same store, so the 0 written by the tap must win over the
  // first-start default of 1.
  Restart();
  RunSeconds(0.3);
  EXPECT_EQ(StoredInt("EnableHaptic"), 0) << "a stored setting is never overwritten at start-up";
  EXPECT_FALSE(Game().enableHaptic);
  Tap("SettingsButton");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PrivacyPolicyButton", "EnableVibrateButton", "EnableSymbolsButton"}));
  Tap("EnableVibrateButton");
  EXPECT_EQ(StoredInt("EnableHaptic"), 1);
  EXPECT_TRUE(Game().enableHaptic);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton"}));
}

TEST_F(SettingsMenuTest, TheSettingsButtonTogglesTheMenu) {
  Tap("SettingsButton");
  EXPECT_TRUE(IsOpen());
  Tap("SettingsButton");
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(Shown().empty());
}

// Whatever the setting, a closed menu shows no vibration button, and toggling it twice
// leaves it closed.
TEST_F(SettingsMenuTest, ToggledTwiceWhileClosedItStaysClosedWithNoVibrationButton) {
  for (bool haptics : {true, false}) {
    Game().SetVibrateActive(haptics);  // shows one vibration button, as start-up does
    // Closing has to hide the vibration button that the line above has just shown, or Shown()
    // would not be empty at the end.
    Game().ShowSettingMenu(false);
    // The first toggle opens the menu and the second closes it, so any button the opening shows
    // must be hidden again.
    Game().ToggleSettingMenu();
    Game().ToggleSettingMenu();
    EXPECT_FALSE(IsOpen()) << haptics;
    EXPECT_TRUE(Shown().empty()) << haptics;
  }
}

TEST_F(SettingsMenuTest, TheFirstTapOfALevelClosesTheMenu) {
  Tap("SettingsButton");
  ASSERT_TRUE(IsOpen());
  // One tap does two things here: it starts the level and folds in the menu, which the assertion
  // above proved open.
  Tap("TapToStartImage");
  EXPECT_TRUE(Game().userTapped);
  EXPECT_FALSE(IsOpen());
}

TEST_F(SettingsMenuTest, ThePrivacyButtonShowsTheHostsPolicy) {
  Tap("SettingsButton");
  Tap("PrivacyPolicyButton");
  EXPECT_EQ(fakes.host.GetLog().Count("ShowPrivacyPolicy"), 1);
  EXPECT_TRUE(IsOpen()) << "the menu stays open under the page";
}

// The channel is what the host reports at start-up. The expected names must follow the order of
// kMenuButtons, because they are compared as a list.
struct ChannelCase {
  const char* channel;
  std::vector<std::string> shown;
};

class SettingsMenuChannelTest : public SettingsMenuTest, public ::testing::WithParamInterface<ChannelCase> {
 protected:
  // Does not call the base SetUp, which would start the game before the host has its channel name.
  void SetUp() override {
    fakes.host.SetChannelName(GetParam().channel);
    StartGame();
  }
};

TEST_P(SettingsMenuChannelTest, TheChannelChoosesThePageButtons) {
  EXPECT_TRUE(Shown().empty()) << "the first load hides what start-up showed";
  Tap("SettingsButton");
  EXPECT_EQ(Shown(), GetParam().shown);
  // The column leaves no gap where a button of another channel would be.
  const std::vector<std::string> shown = Shown();
  // Starts at 1 so that each button is compared with the one above it. A rect's y is its bottom
  // edge and y grows upwards, so the space between two buttons is upper.y minus the lower one's
  // top. With a lower button at y 100 and 60 high, upper.y must lie between 160 and 200, both ends
  // excluded.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const Rect upper = Find(shown[i - 1])->GetComponent<RectTransform>()->GetWorldRect();
    const Rect lower = Find(shown[i])->GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_GT(upper.y, lower.y + lower.height) << shown[i] << " overlaps " << shown[i - 1];
    EXPECT_LT(upper.y - (lower.y + lower.height), 40) << "a gap above " << shown[i];
  }
  Tap("SettingsButton");
  EXPECT_TRUE(Shown().empty());
}

// The "Vivo" and "OPPO" cases show that the channel name is matched with its case: they get the
// same buttons as "desktop", without the extra page button.
INSTANTIATE_TEST_SUITE_P(
    Channels, SettingsMenuChannelTest,
    ::testing::Values(
        ChannelCase{"desktop", {"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton"}},
        ChannelCase{"vivo", {"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton", "btn_feedBack"}},
        ChannelCase{"oppo", {"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton", "G_GengDuoJingCai"}},
        ChannelCase{"Vivo", {"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton"}},
        ChannelCase{"OPPO", {"PrivacyPolicyButton", "DisableVibrateButton", "EnableSymbolsButton"}}),
    [](const ::testing::TestParamInfo<ChannelCase>& p) { return std::string(p.param.channel); });

TEST_F(SettingsMenuTest, OnTheOppoChannelTheMoreGamesButtonShowsTheHostsPage) {
  // SetUp has already started a game without this channel. It is taken down, the world before the
  // engine, so that the next start reads "oppo".
  world.reset();
  engine.reset();
  fakes.host.SetChannelName("oppo");
  StartGame();
  Tap("SettingsButton");
  Tap("G_GengDuoJingCai");
  EXPECT_EQ(fakes.host.GetLog().Count("ShowMoreGames"), 1);
}

}  // namespace
}  // namespace mb::test
