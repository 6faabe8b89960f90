/*
 * Exercises the desktop host that stands in for a device's ad bridge, pages and prompts, with the
 * engine's virtual time driving it. A test may write services.json, after which the first call to
 * Host() builds the services. Opening a full-screen ad starts a countdown, and RunFor or
 * PressClose brings it to an end that reports played or closed early through the callback. The
 * tests fix the order of these steps: the ad comes down and the sound returns before the callback
 * runs. Banners and native ads are tracked apart from the full-screen ad and have no countdown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/services/desktop/DesktopServices.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

using testing::ProfileDir;

// A desktop host over a profile whose services.json the test may write first.
class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHost& Host() {
    // Builds the services on first use, so a test must write services.json before it first calls
    // this. Later calls return the same host.
    if (!desktop) desktop.emplace(engine, profile.Path());
    return desktop->GetHost();
  }
  /// Opens `placement` with a callback that stores its result.
  void OpenRecorded(const std::string& placement) {
    Host().OpenPlacementAd(placement, [this](bool played) {
      results.push_back(played);
    });
  }

  ProfileDir profile;
  Engine engine;  // 60 frames per second of virtual time
  // Optional, so that a test can write the settings before the host exists and destroy it halfway
  // through. It comes after the profile and the engine, so it is destroyed before the engine it
  // was given.
  std::optional<DesktopServices> desktop;
  std::vector<bool> results;
};

TEST_F(DesktopHostTest, ReadinessAndChannelComeFromTheSettingsFile) {
  profile.Write("services.json", R"({
    "channel": "vivo", "exitDialogSupported": true,
    "placements": {"pass_qtvk": {"ready": false}, "level_win": {"fromLevel": 3}}
  })");
  DesktopHost& host = Host();
  EXPECT_EQ(host.GetChannelName(), "vivo");
  EXPECT_TRUE(host.IsExitDialogSupported());
  EXPECT_FALSE(host.IsPlacementReady("pass_qtvk"));
  // A known placement that the file does not mention keeps its default and is ready. An unknown
  // name is neither ready nor open at any level tried.
  EXPECT_TRUE(host.IsPlacementReady("shop_qtvk"));
  EXPECT_FALSE(host.IsPlacementReady("no_such_placement"));
  // The opening level itself counts: with fromLevel 3, level 2 is closed and level 3 is open.
  EXPECT_FALSE(host.IsPlacementOpenInLevel("level_win", 2));
  EXPECT_TRUE(host.IsPlacementOpenInLevel("level_win", 3));
  EXPECT_TRUE(host.IsPlacementOpenInLevel("exit_game", 0));
  EXPECT_FALSE(host.IsPlacementOpenInLevel("no_such_placement", 10));
}

TEST_F(DesktopHostTest, DefaultsWithoutAFileMakeEveryPlacementReady) {
  DesktopHost& host = Host();
  EXPECT_EQ(host.GetChannelName(), "desktop");
  EXPECT_FALSE(host.IsExitDialogSupported());
  for (const char* p : {"banner", "double_qtvk", "gold_qtvk", "level_win_qtvk", "shop_qtvk",
                        "pass_qtvk", "level_win", "game_win", "exit_game", "load_msg"}) {
    EXPECT_TRUE(host.IsPlacementReady(p)) << p;
  }
}

TEST_F(DesktopHostTest, VideoThatRunsOutItsCountdownReportsPlayedOnce) {
  profile.Write("services.json", R"({"placements": {"double_qtvk": {"seconds": 2}}})");
  OpenRecorded("double_qtvk");
  PlaceholderAd* ad = Host().GetFullScreenAd();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->GetPlacement(), "double_qtvk");
  EXPECT_DOUBLE_EQ(ad->GetSecondsLeft(), 2.0);

  // The countdown goes from 2 s to 0.5 s here. The 0.55 s below passes the end by three frames, so
  // rounding in the summed frame times cannot leave the ad up.
  engine.RunFor(1.5);
  EXPECT_NEAR(Host().GetFullScreenAd()->GetSecondsLeft(), 0.5, 1e-6);
  EXPECT_TRUE(results.empty());

  engine.RunFor(0.55);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Host().GetFullScreenAd(), nullptr);
  // Keeps running well past the end to show that the countdown does not report a second time.
  engine.RunFor(5);
  EXPECT_EQ(results.size(), 1u);
}

// A host whose ad is ready but cannot start after all: it takes the request and never answers.
TEST_F(DesktopHostTest, APlacementThatFailsToStartIsReadyButShowsNothingAndNeverAnswers) {
  profile.Write("services.json", R"({"placements": {"double_qtvk": {"failsToStart": true}}})");
  // Readiness says nothing about whether the ad will start, so a caller that waits for the
  // callback alone could wait for ever.
  EXPECT_TRUE(Host().IsPlacementReady("double_qtvk"));
  OpenRecorded("double_qtvk");
  EXPECT_EQ(Host().GetFullScreenAd(), nullptr);
  // The sound must stay on, because no ad end will come to turn it back on.
  EXPECT_FALSE(Host().IsGameSoundMuted());
  engine.RunFor(60);
  EXPECT_TRUE(results.empty());
  OpenRecorded("gold_qtvk");  // the others start as usual
  ASSERT_NE(Host().GetFullScreenAd(), nullptr);
}

TEST_F(DesktopHostTest, CountdownRunsOnRealTimeWhileTheGameIsPaused) {
  profile.Write("services.json", R"({"placements": {"exit_game": {"seconds": 1}}})");
  // With a time scale of 0 game time stands still, so a countdown on game time would never end and
  // the callback would never run.
  engine.SetTimeScale(0);
  OpenRecorded("exit_game");
  engine.RunFor(1.05);
  EXPECT_EQ(results, std::vector<bool>{true});
}

// The log says "shown for 3 s", not "shown for 3.000000 s".
TEST_F(DesktopHostTest, TheLogGivesAnAdsSecondsAsPlainDecimals) {
  profile.Write("services.json", R"({"placements": {"exit_game": {"seconds": 3}, "level_win": {"seconds": 2.5}}})");
  std::vector<std::string> lines;
  // Collects log lines for as long as this object lives, so it must exist before the first ad
  // opens. The lines are declared earlier because the callback writes to them by reference.
  const Log::Capture capture([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
  OpenRecorded("exit_game");
  // Lets the first ad run out. While it was up, the second request would be ignored and its line
  // never logged.
  engine.RunFor(3.05);
  OpenRecorded("level_win");
  const auto logged = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(logged("host: full-screen ad \"exit_game\" shown for 3 s")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(logged("host: full-screen ad \"level_win\" shown for 2.5 s")) << ::testing::PrintToString(lines);
}

TEST_F(DesktopHostTest, CloseControlReportsClosedEarlyOnTheNextMainLoopStep) {
  OpenRecorded("shop_qtvk");
  engine.RunFor(1);
  Host().GetFullScreenAd()->PressClose();

  EXPECT_EQ(Host().GetFullScreenAd(), nullptr);
  EXPECT_TRUE(results.empty()) << "the result must not run inside the UI's press handler";
  // The press takes the ad down at once but leaves the result for the main loop, so one frame is
  // enough to deliver it.
  engine.RunFrames(1);
  EXPECT_EQ(results, std::vector<bool>{false});
  engine.RunFor(10);  // the cancelled countdown must not report played as well
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(DesktopHostTest, GameSoundIsMutedExactlyWhileAFullScreenAdIsUp) {
  profile.Write("services.json", R"({"placements": {"double_qtvk": {"seconds": 2}}})");
  std::vector<bool> changes;
  // The listener hears changes only. The banner adds nothing, and the two full-screen ads add one
  // on and one off each, which gives the four entries checked at the end.
  Host().SetGameSoundMuteListener([&](bool muted) { changes.push_back(muted); });
  EXPECT_FALSE(Host().IsGameSoundMuted());
  Host().OpenPlacementAd("banner");  // a banner leaves the sound alone
  EXPECT_FALSE(Host().IsGameSoundMuted());

  // Starts as true so that the check below also fails if the callback never runs. It turns false
  // only if the sound is back before the reward is paid.
  bool mutedWhenPaid = true;
  Host().OpenPlacementAd("double_qtvk", [&](bool) { mutedWhenPaid = Host().IsGameSoundMuted(); });
  EXPECT_TRUE(Host().IsGameSoundMuted());
  engine.RunFor(2.05);
  EXPECT_FALSE(Host().IsGameSoundMuted());
  EXPECT_FALSE(mutedWhenPaid) << "the reward's sounds must be heard";

  OpenRecorded("shop_qtvk");
  Host().GetFullScreenAd()->PressClose();
  // After a press on close the sound returns at once, without waiting for the frame that delivers
  // the result.
  EXPECT_FALSE(Host().IsGameSoundMuted());
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DesktopHostTest, AdThatIsNotReadyIsIgnoredAndNeverCallsBack) {
  profile.Write("services.json", R"({"placements": {"pass_qtvk": {"ready": false}}})");
  // Two ways to be refused: a placement the settings mark as not ready, and a name the host does
  // not know. Both are dropped without an answer.
  OpenRecorded("pass_qtvk");
  OpenRecorded("unknown_video");
  EXPECT_EQ(Host().GetFullScreenAd(), nullptr);
  engine.RunFor(10);
  EXPECT_TRUE(results.empty());
}

TEST_F(DesktopHostTest, SecondFullScreenAdWhileOneIsUpIsIgnored) {
  OpenRecorded("exit_game");
  // Requests made while an ad is up are dropped, not queued, whether for the same placement or
  // another. Their callbacks never run, so only the first ad's result arrives.
  OpenRecorded("exit_game");
  OpenRecorded("double_qtvk");
  ASSERT_NE(Host().GetFullScreenAd(), nullptr);
  EXPECT_EQ(Host().GetFullScreenAd()->GetPlacement(), "exit_game");
  engine.RunFor(10);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(DesktopHostTest, AdCallbackMayOpenTheNextAd) {
  profile.Write("services.json", R"({"placements": {"level_win": {"seconds": 1}}})");
  Host().OpenPlacementAd("level_win", [this](bool played) {
    results.push_back(played);
    // This opens only if the host has already cleared the finished ad; otherwise it would be
    // ignored as a second ad. The callback of the inner ad opens nothing more, so the chain ends
    // at two results.
    OpenRecorded("level_win");
  });
  engine.RunFor(1.05);
  ASSERT_NE(Host().GetFullScreenAd(), nullptr);
  engine.RunFor(1.05);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(DesktopHostTest, BannersAndNativeAdsStayUntilClosed) {
  DesktopHost& host = Host();
  host.OpenPlacementAd("banner");
  host.OpenNativePlacementAd({10, 20, 300, 150}, "load_msg");
  EXPECT_EQ(host.GetFullScreenAd(), nullptr) << "a banner is not a full-screen ad";
  // Neither kind has a countdown, so both are still up after 30 s.
  engine.RunFor(30);
  EXPECT_EQ(host.GetOpenBanners().count("banner"), 1u);
  ASSERT_EQ(host.GetNativeAds().count("load_msg"), 1u);
  EXPECT_EQ(host.GetNativeAds().at("load_msg").width, 300);

  host.ClosePlacementAd("banner");
  // The same close call serves native ads as well as banners, finding either by its placement
  // name.
  host.ClosePlacementAd("load_msg");
  EXPECT_TRUE(host.GetOpenBanners().empty());
  EXPECT_TRUE(host.GetNativeAds().empty());
}

TEST_F(DesktopHostTest, PagesShowAsPanelsAndQuitAsksTheEngine) {
  DesktopHost& host = Host();
  EXPECT_EQ(host.GetOpenPage(), HostPage::None);
  host.ShowPrivacyPolicy();
  EXPECT_EQ(host.GetOpenPage(), HostPage::PrivacyPolicy);
  // Opened while the privacy policy is still up: the new page takes its place, as the host has one
  // open page at a time.
  host.ShowMoreGames();
  EXPECT_EQ(host.GetOpenPage(), HostPage::MoreGames);
  host.ClosePage();
  EXPECT_EQ(host.GetOpenPage(), HostPage::None);
  host.SetPromotionItemVisible(true);
  EXPECT_TRUE(host.IsPromotionItemVisible());
  EXPECT_FALSE(engine.IsQuitRequested());
  // Quitting only sets a request on the engine, so the test can go on and read it.
  host.QuitApplication();
  EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(DesktopHostTest, HostGoneBeforeTheCountdownEndsCallsNothing) {
  OpenRecorded("double_qtvk");
  engine.RunFor(1);
  // Destroys the host in the middle of a countdown.
  desktop.reset();
  engine.RunFor(10);
  EXPECT_TRUE(results.empty());
  // Nothing is left in the scheduler, so the countdown was cancelled with its host and cannot fire
  // into a destroyed object.
  EXPECT_EQ(engine.GetScheduler().GetPendingCount(), 0u);
}

TEST_F(DesktopHostTest, StandInsForTheDeviceRecordWhatTheWindowDraws) {
  // Called only to build the services, since the lines below go through the optional directly and
  // it must hold a value.
  Host();
  DesktopRatePrompt& rate = desktop->GetRatePrompt();
  EXPECT_FALSE(rate.IsShown());
  desktop->GetServices().ratePrompt->ForceShow();
  EXPECT_TRUE(rate.IsShown());
  rate.Dismiss();
  EXPECT_FALSE(rate.IsShown());
  // Dismissing hides the prompt but does not lower the count of times it was shown.
  EXPECT_EQ(rate.GetShownCount(), 1);

  desktop->GetServices().haptics->Play(HapticPattern::Failure, false);
  EXPECT_EQ(desktop->GetHaptics().GetPlayedCount(), 1);
}

}  // namespace
}  // namespace mb
