/*
 * Pins down the behaviour of the recording fakes that tests use in place of real services.
 * FakeHost acts as ads, channel and points host at once, logs its calls as text and holds ad
 * callbacks until the test finishes the ad. FakeRemoteSettings passes settings and errors to its
 * handlers when the test says so, and FakeServices bundles the fakes around one shared journal.
 * The handler list and GetRemoteSetting are checked here as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "src/services/testing/FakeServices.h"

namespace mb {
namespace {

using ::testing::ElementsAre;

TEST(FakeHost, RecordsEveryCallInOrderWithItsArguments) {
  FakeHost host;
  host.SetReady("double_qtvk", true);
  // One object seen through three interfaces, so their calls end up in a single log in the order
  // they were made.
  HostAds& ads = host;
  HostChannel& channel = host;
  HostPoints& points = host;

  EXPECT_TRUE(ads.IsPlacementReady("double_qtvk"));
  points.SendPoint("onVideoPlay", "hvdr_AD_double");
  ads.OpenPlacementAd("double_qtvk", [](bool) {});
  ads.OpenPlacementAd("banner");
  ads.OpenNativePlacementAd({10, 20, 300, 150}, "load_msg");
  ads.ClosePlacementAd("load_msg");
  // Given as b, a but logged as a, b: the fields come out in key order, whatever order the caller
  // lists them in.
  points.SendPoint("custom", PointFields{{"b", "2"}, {"a", "1"}});
  points.SendPoint("bare");
  // The empty second argument still leaves its separator in the log, unlike the absent one of
  // SendPoint(bare).
  points.ReportLevelFinish("0", "");
  channel.SetPromotionItemVisible(false);
  EXPECT_EQ(channel.GetChannelName(), "desktop");

  EXPECT_THAT(host.GetLog().GetLines(),
              ElementsAre("IsPlacementReady(double_qtvk)", "SendPoint(onVideoPlay, hvdr_AD_double)",
                          "OpenPlacementAd(double_qtvk, callback)",
                          "OpenPlacementAd(banner, no callback)",
                          "OpenNativePlacementAd(load_msg, 10,20 300x150)",
                          "ClosePlacementAd(load_msg)", "SendPoint(custom, {a=1, b=2})",
                          "SendPoint(bare)", "ReportLevelFinish(0, )",
                          "SetPromotionItemVisible(false)", "GetChannelName()"));
}

TEST(FakeHost, ReadinessIsSetByTheTest) {
  FakeHost host;
  EXPECT_FALSE(host.IsPlacementReady("shop_qtvk"));
  host.SetAllReady(true);
  // A setting for one placement wins over the earlier SetAllReady.
  host.SetReady("pass_qtvk", false);
  EXPECT_TRUE(host.IsPlacementReady("shop_qtvk"));
  EXPECT_FALSE(host.IsPlacementReady("pass_qtvk"));

  EXPECT_FALSE(host.IsPlacementOpenInLevel("level_win", 5));
  // Open from level 2 on: level 1 is refused and level 2 itself is accepted. Before this call even
  // level 5 was refused.
  host.SetOpenFromLevel("level_win", 2);
  EXPECT_FALSE(host.IsPlacementOpenInLevel("level_win", 1));
  EXPECT_TRUE(host.IsPlacementOpenInLevel("level_win", 2));

  host.SetChannelName("oppo");
  host.SetExitDialogSupported(true);
  EXPECT_EQ(host.GetChannelName(), "oppo");
  EXPECT_TRUE(host.IsExitDialogSupported());
}

TEST(FakeHost, VideoCallbackRunsOnlyWhenTheTestFinishesIt) {
  FakeHost host;
  host.SetReady("double_qtvk", true);
  std::vector<bool> results;
  host.OpenPlacementAd("double_qtvk", [&](bool played) { results.push_back(played); });
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(host.IsPending("double_qtvk"));

  EXPECT_TRUE(host.FinishVideo(true));
  EXPECT_EQ(results, std::vector<bool>{true});
  // The return value tells whether a pending ad was found to finish.
  EXPECT_FALSE(host.FinishVideo(false)) << "each ad ends once";
  EXPECT_EQ(host.GetPendingCount(), 0);
}

TEST(FakeHost, AdThatIsNotReadyNeverCallsBack) {
  FakeHost host;
  bool called = false;
  host.OpenPlacementAd("pass_qtvk", [&](bool) { called = true; });
  // The request is logged although nothing becomes pending.
  EXPECT_EQ(host.GetLog().Count("OpenPlacementAd"), 1);
  EXPECT_FALSE(host.FinishVideo(true));
  EXPECT_FALSE(called);
}

TEST(FakeHost, FinishAdPicksThePlacementAndCallbacksMayOpenMore) {
  FakeHost host;
  host.SetAllReady(true);
  std::vector<std::string> order;
  host.OpenPlacementAd("gold_qtvk", [&](bool played) {
    order.push_back(std::string("gold ") + (played ? "played" : "closed"));
  });
  host.OpenPlacementAd("shop_qtvk", [&](bool played) {
    order.push_back(std::string("shop ") + (played ? "played" : "closed"));
    // Opens the same placement while its first callback is still running. The next FinishAd has to
    // reach this new ad and must not meet the finished one again. Gold, opened first, stays
    // pending until FinishVideo ends it.
    host.OpenPlacementAd("shop_qtvk", [&](bool) { order.push_back("shop again"); });
  });
  EXPECT_TRUE(host.FinishAd("shop_qtvk", false));
  EXPECT_TRUE(host.FinishAd("shop_qtvk", true));
  EXPECT_TRUE(host.FinishVideo(true));
  EXPECT_THAT(order, ElementsAre("shop closed", "shop again", "gold played"));
}

TEST(FakeRemoteSettings, DeliversToTheHandlersRegisteredAtThatMoment) {
  FakeRemoteSettings remote;
  std::vector<std::string> seen;
  const auto first = remote.AddSettingsLoadedHandler([&](const RemoteSettings& r) {
    seen.push_back("first " + GetRemoteSetting(r, "Interstitials", "30"));
  });
  remote.AddSettingsErrorHandler([&](RemoteSettingsError e) {
    seen.push_back(std::string("error ") + RemoteSettingsErrorName(e));
  });
  remote.InitRemoteSettings("0a1b2c3d");
  remote.DeliverSettings({{"Interstitials", std::string("45b")}});
  remote.RemoveHandler(first);
  remote.DeliverSettings({{"Interstitials", std::string("20c")}});
  remote.DeliverError(RemoteSettingsError::NetworkError);

  EXPECT_THAT(seen, ElementsAre("first 45b", "error NetworkError"));
  // Both kinds of handler draw their ids from one sequence, 1 and then 2, so RemoveHandler needs
  // no kind. The deliveries themselves are not logged.
  EXPECT_THAT(remote.GetLog().GetLines(),
              ElementsAre("AddSettingsLoadedHandler(1)", "AddSettingsErrorHandler(2)",
                          "InitRemoteSettings(0a1b2c3d)", "RemoveHandler(1)"));
}

TEST(RemoteSettingsHandlers, HandlerRemovedByAnEarlierOneIsNotCalled) {
  RemoteSettingsHandlers handlers;
  std::vector<std::string> seen;
  // Captured by reference because the id exists only after the second AddLoaded. During the
  // delivery the first handler removes the second and adds a third, and neither of those two may
  // run in that round.
  RemoteSettingsHandlers::HandlerId second = 0;
  handlers.AddLoaded([&](const RemoteSettings&) {
    seen.push_back("first");
    handlers.Remove(second);
    handlers.AddLoaded([&](const RemoteSettings&) { seen.push_back("added"); });
  });
  second = handlers.AddLoaded([&](const RemoteSettings&) { seen.push_back("second"); });
  handlers.DeliverLoaded({});
  EXPECT_THAT(seen, ElementsAre("first"));
}

TEST(GetRemoteSetting, TextValuesOnly) {
  const RemoteSettings settings = {{"Interstitials", std::string(" 20C ")},
                                   {"Number", 45.0},
                                   {"Switch", true},
                                   {"Empty", std::string()}};
  // A value that is not text counts as missing and gives the fallback, while an empty text is a
  // real value and comes back empty.
  struct Case {
    const char* key;
    const char* expected;
  };
  for (const Case& c : {Case{"Interstitials", " 20C "}, Case{"Number", "30"}, Case{"Switch", "30"},
                        Case{"Empty", ""}, Case{"Missing", "30"}}) {
    EXPECT_EQ(GetRemoteSetting(settings, c.key, "30"), c.expected) << c.key;
  }
}

TEST(FakeServices, JournalKeepsTheOrderAcrossServices) {
  FakeServices fakes;
  Services s = fakes.GetServices();
  s.remoteSettings->InitRemoteSettings("0a1b2c3d");
  s.analytics->InitAnalytics();
  s.analytics->SendProgressionEvent(ProgressionStatus::Start, "level1");
  s.remoteSettings->TrackProgress(ProgressKind::GameStart, 1);
  s.haptics->Play(HapticPattern::LightImpact, false);
  s.analytics->SendDesignEvent("GiftWon", 4.0f);
  s.analytics->SendDesignEvent("GiftLost");
  s.remoteSettings->TrackDesign("SkinSelected", "4");
  s.ratePrompt->ForceShow();
  s.ads->IsPlacementReady("double_qtvk");

  // ProgressKind appears as its number, 100 for GameStart, but ProgressionStatus by name. A design
  // event sent without a value is logged with none in its place.
  EXPECT_THAT(fakes.journal.GetLines(),
              ElementsAre("InitRemoteSettings(0a1b2c3d)", "InitAnalytics()",
                          "SendProgressionEvent(Start, level1)", "TrackProgress(100, 1)",
                          "Play(LightImpact, no fallback)", "SendDesignEvent(GiftWon, 4)",
                          "SendDesignEvent(GiftLost, none)", "TrackDesign(SkinSelected, 4)",
                          "ForceShow()", "IsPlacementReady(double_qtvk)"));
  // The analytics fake also keeps a log of its own, holding just its own calls in the same order.
  EXPECT_THAT(fakes.analytics.GetLog().GetNames(),
              ElementsAre("InitAnalytics", "SendProgressionEvent", "SendDesignEvent",
                          "SendDesignEvent"));
}

}  // namespace
}  // namespace mb
