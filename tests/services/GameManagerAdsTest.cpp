// The game's share of the ads: the remote interstitial settings as the remote-settings
// service delivers them, the on-screen debug log, the interstitial operations, the completion
// panel's native-ad slot and the ad components.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/services/AdYuans.h"
#include "src/services/ResultPanel.h"
#include "tests/services/GameTestWorld.h"

namespace mb {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the game world with its on-screen debug log switched on. Many of the tests deliver settings
// and then compare the lines this log received, besides the fields that changed.
class GameManagerAdsTest : public test::GameTestWorld {
 protected:
  void SetUp() override {
    Start();
    Game().EnableDebugText = true;
    Game().debugText->SetText("");
  }
  /// The debug log's lines without their "HH:MM:SS - " stamps; fails on a line without one.
  std::vector<std::string> DebugLines() {
    std::vector<std::string> lines;
    const std::string text = Game().debugText->GetText();
    // Group 1 is the stamp and group 2 the text, which may be empty. The closing newline is part
    // of the match, so a last line without one does not count.
    static const std::regex line("(\\d\\d:\\d\\d:\\d\\d) - ([^\\n]*)\\n");
    std::string rest;
    auto it = std::sregex_iterator(text.begin(), text.end(), line);
    // Sums the matched lengths for comparison with the whole text. The iterator skips what does
    // not match, so without this sum a malformed line would vanish unnoticed.
    std::size_t covered = 0;
    for (; it != std::sregex_iterator(); ++it) {
      lines.push_back((*it)[2]);
      covered += static_cast<std::size_t>(it->length());
    }
    EXPECT_EQ(covered, text.size()) << "a line without its stamp in:\n" << text;
    return lines;
  }
  void Deliver(const std::string& value) {
    fakes.remoteSettings.DeliverSettings(RemoteSettings{{"Interstitials", value}});
  }
};

TEST_F(GameManagerAdsTest, RemoteInterstitialValues) {
  struct Case {
    const char* value;
    float frequency;
    int level;
    std::vector<std::string> lines;  // after the first, which names the old frequency
  };
  // The first two characters of the trimmed value are read as the frequency. A third is read as
  // the level, b giving 2, c 3 and E 5, only if the value has exactly three characters; a third
  // that is no such letter gives 1. So " 20C " sets 20 and 3, 1.5 is read as "1." and "5" and sets
  // 1 and 1, and 3000 sets 30 but leaves the level at 4. A bad number, as in x5c, keeps the old
  // frequency yet still lets the level through. A single character changes nothing.
  const Case cases[] = {
      {"45b", 45, 2,
       {"Return Interstitials value: 45b", "New adFrequency = 45", "Setting preventInterstitialsBeforeLevel to 2"}},
      {" 20C ", 20, 3,
       {"Return Interstitials value:  20C ", "New adFrequency = 20", "Setting preventInterstitialsBeforeLevel to 3"}},
      {"30", 30, 4, {"Return Interstitials value: 30", "New adFrequency = 30"}},
      {"7", 12, 4,
       {"Return Interstitials value: 7",
        "No config value found for 'Interstitals'. Default values will not be changed."}},
      {"x5c", 12, 3,
       {"Return Interstitials value: x5c", "An error occurred setting adFrequency",
        "Setting preventInterstitialsBeforeLevel to 3"}},
      {"3000", 30, 4, {"Return Interstitials value: 3000", "New adFrequency = 30"}},
      {"301z", 30, 4, {"Return Interstitials value: 301z", "New adFrequency = 30"}},
      {"301", 30, 1, {"Return Interstitials value: 301", "New adFrequency = 30", "Setting preventInterstitialsBeforeLevel to 1"}},
      {"12E", 12, 5, {"Return Interstitials value: 12E", "New adFrequency = 12", "Setting preventInterstitialsBeforeLevel to 5"}},
      {"1.5", 1, 1, {"Return Interstitials value: 1.5", "New adFrequency = 1", "Setting preventInterstitialsBeforeLevel to 1"}},
      {"", 12.5f, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.value + "\"");
    Game().adFrequency = c.value[0] == '\0' ? 12.5f : 12;  // a value that shows in the first line
    // No case sets level 4, so finding 4 afterwards means the level was left alone. Frequency 12
    // is also what 12E sets; there the logged line shows that it was set.
    Game().preventInterstitialsBeforeLevel = 4;
    Game().debugText->SetText("");
    Deliver(c.value);
    EXPECT_FLOAT_EQ(Game().adFrequency, c.frequency);
    EXPECT_EQ(Game().preventInterstitialsBeforeLevel, c.level);
    std::vector<std::string> expected{std::string("OnPublisherSettingsLoaded event fired... adFrequency = ") +
                                      (c.value[0] == '\0' ? "12.5" : "12")};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_THAT(DebugLines(), ElementsAreArray(expected));
  }
}

TEST_F(GameManagerAdsTest, MissingOrNonTextSettingCountsAsThirty) {
  fakes.remoteSettings.DeliverSettings({});
  // A number is not taken as text, so 45.0 gives way to the fallback 30. The frequency is already
  // 30 beforehand, as the first line shows, so the log lines are what prove the outcome. 30 has no
  // third character, and the level keeps its 1.
  fakes.remoteSettings.DeliverSettings(RemoteSettings{{"Interstitials", 45.0}});
  EXPECT_FLOAT_EQ(Game().adFrequency, 30);
  EXPECT_EQ(Game().preventInterstitialsBeforeLevel, 1);
  EXPECT_THAT(DebugLines(),
              ElementsAre("OnPublisherSettingsLoaded event fired... adFrequency = 30",
                          "Return Interstitials value: 30", "New adFrequency = 30",
                          "OnPublisherSettingsLoaded event fired... adFrequency = 30",
                          "Return Interstitials value: 30", "New adFrequency = 30"));
}

TEST_F(GameManagerAdsTest, SettingsErrorIsOnlyWrittenToTheLog) {
  fakes.remoteSettings.DeliverError(RemoteSettingsError::NetworkError);
  EXPECT_FLOAT_EQ(Game().adFrequency, 30);
  EXPECT_EQ(Game().preventInterstitialsBeforeLevel, 1);
  EXPECT_THAT(DebugLines(), ElementsAre("OnPublisherSettingsError event fired... error: NetworkError"));
}

TEST_F(GameManagerAdsTest, DebugLogAppendsStampedLinesOnlyWhenSwitchedOn) {
  Game().WriteToDebugText("one");
  Game().WriteToDebugText("two");
  EXPECT_THAT(DebugLines(), ElementsAre("one", "two"));
  Game().EnableDebugText = false;
  Game().WriteToDebugText("three");
  EXPECT_THAT(DebugLines(), ElementsAre("one", "two"));
  Game().EnableDebugText = true;
  Game().debugText = nullptr;
  Game().WriteToDebugText("four");  // no text to write to: nothing, no crash
}

TEST_F(GameManagerAdsTest, WithTheOnScreenLogOffTheDebugTextWritesNothingAnywhere) {
  std::vector<std::string> logged;
  Log::Capture capture([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
  Game().EnableDebugText = false;
  Game().WriteToDebugText("not for the engine log");
  Deliver("45b");
  EXPECT_TRUE(DebugLines().empty());
  for (const std::string& line : logged) {
    EXPECT_EQ(line.find("not for the engine log"), std::string::npos) << line;
    EXPECT_EQ(line.find("adFrequency"), std::string::npos) << line;
  }
  // What the game logs itself still goes there.
  logged.clear();
  // A hit also proves that the capture was listening; otherwise the search above would pass on an
  // empty list.
  Game().SkipBonusLevelButton();
  EXPECT_THAT(logged, ::testing::Contains("SkipBonusLevelButton"));
}

// 45é has three characters but four bytes: counted in bytes it would leave the level at 4 instead
// of setting 1. 3ß has two characters but three bytes: it would seem to have a third one and reset
// the level to 1. Neither 3ß nor 中 starts with a two-digit number, so the frequency stays 12.
TEST_F(GameManagerAdsTest, RemoteValuesCountCharactersNotBytes) {
  struct Case {
    const char* value;
    float frequency;
    int level;
  };
  // "é" and "ß" are two bytes each, "中" three: one character each.
  const Case cases[] = {{"45\u00e9", 45, 1}, {"12c", 12, 3}, {"3\u00df", 12, 4},
                        {"\u4e2d", 12, 4},    {"30\u4e2d\u4e2d", 30, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Game().adFrequency = 12;
    Game().preventInterstitialsBeforeLevel = 4;
    Deliver(c.value);
    EXPECT_FLOAT_EQ(Game().adFrequency, c.frequency);
    EXPECT_EQ(Game().preventInterstitialsBeforeLevel, c.level);
  }
  // Three characters, the third not a letter a..e: the level limit is reset to 1.
  Game().debugText->SetText("");
  Game().preventInterstitialsBeforeLevel = 4;
  Deliver("20\u00e9");
  EXPECT_THAT(DebugLines(), ::testing::Contains("Setting preventInterstitialsBeforeLevel to 1"));
  // Fewer than two characters, though two bytes.
  Game().debugText->SetText("");
  Deliver("\u00e9");
  EXPECT_THAT(DebugLines(), ::testing::Contains(::testing::StartsWith("No config value found for ")));
}

TEST_F(GameManagerAdsTest, FloatsAreWrittenInPlainDecimalForm) {
  // With a stream's default six digits 1234567 would turn into 1.23457e+06, and 0.1f written with
  // all its digits would not read 0.1. The values cover both ends.
  const struct {
    float value;
    const char* text;
  } cases[] = {{30, "30"}, {12.5f, "12.5"}, {1234567, "1234567"}, {0.1f, "0.1"},
               {-2.25f, "-2.25"}, {100000000, "100000000"}, {0.0001f, "0.0001"}};
  for (const auto& c : cases) {
    Game().debugText->SetText("");
    Game().adFrequency = c.value;
    // Blank text is delivered only to trigger the first line, which names the frequency as it was
    // before the delivery.
    fakes.remoteSettings.DeliverSettings(RemoteSettings{{"Interstitials", std::string("  ")}});
    ASSERT_FALSE(DebugLines().empty());
    EXPECT_EQ(DebugLines().front(), std::string("OnPublisherSettingsLoaded event fired... adFrequency = ") + c.text);
  }
}

TEST_F(GameManagerAdsTest, NoInterstitialEverOpensOnATimerOrALevelCount) {
  Deliver("10a");  // every 10 s from level 1, were the values used
  // Ads opened earlier are counted in, so only the change matters. The 40 s that follow would hold
  // four periods of 10 s.
  const int fullScreenBefore = OpenedCount("level_win") + OpenedCount("game_win") + OpenedCount("exit_game");
  RunSeconds(40);
  EXPECT_EQ(OpenedCount("level_win") + OpenedCount("game_win") + OpenedCount("exit_game"), fullScreenBefore);
}

TEST_F(GameManagerAdsTest, InterstitialOperationsReloadTheLevelWithoutOpeningAnAd) {
  // ReportLevelStart serves as the sign of a level load: each of the two operations must add
  // exactly one.
  const int loads = HostCount("ReportLevelStart");
  const int opened = HostCount("OpenPlacementAd");
  Game().ShowInterstitialAd();
  EXPECT_EQ(HostCount("ReportLevelStart"), loads + 1);
  // Time is stopped first, so that the check can see InterstitialAdComplete bring the scale back
  // to 1 besides reloading.
  engine->SetTimeScale(0);
  Game().InterstitialAdComplete();
  EXPECT_FLOAT_EQ(engine->GetTimeScale(), 1);
  EXPECT_EQ(HostCount("ReportLevelStart"), loads + 2);
  EXPECT_EQ(HostCount("OpenPlacementAd"), opened);
}

TEST_F(GameManagerAdsTest, CompletePanelAdSlotFollowsTheState) {
  GameObject* slot = Find("AdYuansInGameCompletePanel");
  ASSERT_NE(slot, nullptr);
  Game().AdYuansState(true);
  EXPECT_TRUE(slot->IsActiveSelf());
  Game().AdYuansState(false);
  EXPECT_FALSE(slot->IsActiveSelf());

  GameObject* panel = Game().GameCompletePanel;
  // With the other panel in place the real slot stays off, which shows that the slot is looked up
  // through GameCompletePanel and not in the whole scene.
  Game().GameCompletePanel = Find("BonusLevelOfferPanel");  // a panel without the slot
  Game().AdYuansState(true);
  EXPECT_FALSE(slot->IsActiveSelf());
  Game().GameCompletePanel = nullptr;
  // Without a panel the call only has to return.
  Game().AdYuansState(true);
  Game().GameCompletePanel = panel;
}

// The host draws a native ad over its slot; where none is placed the player sees nothing.
TEST_F(GameManagerAdsTest, NativeSlotsDrawNothingOfTheirOwn) {
  for (const char* name : {"AdYuansInGameCompletePanel", "AdYuansInBonusLevelOfferPanel"}) {
    GameObject* slot = Find(name);
    ASSERT_NE(slot, nullptr) << name;
    EXPECT_EQ(slot->GetComponentInChildren<Image>(true), nullptr) << name;
  }
}

TEST_F(GameManagerAdsTest, NativeSlotShowsItsAdWhileActive) {
  GameObject* holder = engine->GetScene().CreateObject("Slot");
  // Kept inactive until ads is set, because the component places its ad when the object becomes
  // active.
  holder->SetActive(false);
  holder->AddComponent<AdYuans>()->ads = &fakes.host;
  // Drops the calls logged so far, which makes entries 0 and 1 the open and the close.
  fakes.host.GetLog().Clear();
  holder->SetActive(true);
  holder->SetActive(false);
  EXPECT_THAT(fakes.host.GetLog().GetNames(), ElementsAre("OpenNativePlacementAd", "ClosePlacementAd"));
  EXPECT_EQ(fakes.host.GetLog().GetCalls()[0].args[0], "load_msg");
  EXPECT_EQ(fakes.host.GetLog().GetCalls()[1].args, std::vector<std::string>{"load_msg"});
}

TEST_F(GameManagerAdsTest, ResultPanelHidesTheBannerWhileShown) {
  GameObject* panel = engine->GetScene().CreateObject("Result");
  panel->SetActive(false);
  panel->AddComponent<ResultPanel>()->ads = &fakes.host;
  fakes.host.GetLog().Clear();
  panel->SetActive(true);
  panel->SetActive(false);
  // The reverse of the native slot: showing the panel closes the banner and hiding it opens the
  // banner again.
  EXPECT_THAT(fakes.host.GetLog().GetLines(),
              ElementsAre("ClosePlacementAd(banner)", "OpenPlacementAd(banner, no callback)"));
}

}  // namespace
}  // namespace mb
