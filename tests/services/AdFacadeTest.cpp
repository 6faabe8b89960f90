// The ad facade and the analytics-point facade over the recording host: which placement and
// which points each operation gives, in order, and what a video's end reports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/services/AdNames.h"
#include "src/services/GameTJ.h"
#include "src/services/MyAD.h"
#include "src/services/testing/FakeHost.h"

namespace mb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the points and the ads, not the queries.
std::vector<std::string> Without(const CallLog& log, const std::string& query) {
  std::vector<std::string> lines;
  // Filters on the call's name alone, so one query name drops that query for whatever placement it
  // asked about. The remaining calls keep their order, which the ElementsAre checks rely on.
  for (const RecordedCall& call : log.GetCalls()) {
    if (call.name != query) lines.push_back(call.ToString());
  }
  return lines;
}

TEST(GameTJ, VideoAdEventIdsByPlacement) {
  struct Case {
    const char* placement;
    const char* eventId;
  };
  // The five video placements map to an id each. Any other name, the empty one included, gives an
  // empty id and no error.
  const Case cases[] = {
      {"double_qtvk", "hvdr_AD_double"}, {"gold_qtvk", "hvdr_AD_gold"},
      {"level_win_qtvk", "hvdr_AD_level_win"}, {"shop_qtvk", "hvdr_AD_shop"},
      {"pass_qtvk", "hvdr_AD_pass"},     {"skin", ""},
      {"banner", ""},                    {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GameTJ::videoAdEventId(c.placement), c.eventId) << c.placement;
}

// One success sends two points, completed and then finish, while a failure sends finish alone.
// "skin" has no event id, yet its point still goes out with an empty label.
TEST(GameTJ, VideoPointsCarryTheEventIdAndSuccessReportsCompletedBeforeFinish) {
  FakeHost host;
  GameTJ tj(&host);
  tj.VideoAD_Show("shop_qtvk");
  tj.VideoAD_Play("shop_qtvk");
  tj.VideoAD_Success("shop_qtvk");
  tj.VideoAD_Fail("skin");
  EXPECT_THAT(host.GetLog().GetLines(),
              ElementsAre("SendPoint(onVideoShow, hvdr_AD_shop)", "SendPoint(onVideoPlay, hvdr_AD_shop)",
                          "SendPoint(onVideoCompleted, hvdr_AD_shop)",
                          "SendPoint(onVideoFinish, hvdr_AD_shop)", "SendPoint(onVideoFinish, )"));
}

TEST(GameTJ, LevelPointsNameTheLevelEnteredLastAndEveryCompletionReports) {
  FakeHost host;
  GameTJ tj(&host);
  // No level yet is nullopt, which stays distinct from a level whose name is empty.
  EXPECT_EQ(tj.GetCurrLevelName(), std::nullopt);
  tj.Level_Succ();  // before any level: an empty name, not a crash
  tj.Level_Enter(0);
  tj.Level_Succ();
  // Reporting a success does not clear the stored level name, so the second call reports level 0
  // again. Only the next Level_Enter changes the name.
  tj.Level_Succ();
  tj.Level_Enter(12);
  tj.Level_Fail();
  EXPECT_EQ(tj.GetCurrLevelName(), std::optional<std::string>("12"));
  EXPECT_THAT(host.GetLog().GetLines(),
              ElementsAre("ReportLevelFinish(, )", "ReportLevelStart(0)", "ReportLevelFinish(0, )",
                          "ReportLevelFinish(0, )", "ReportLevelStart(12)", "ReportLevelFail(12, )"));
}

TEST(GameTJ, CustomEventsWithAndWithoutLabelOrFields) {
  FakeHost host;
  GameTJ tj(&host);
  const PointFields fields{{"skin", "3"}};
  // An empty label is dropped here and the point goes out with its name alone, unlike the video
  // points, which keep an empty id as their label.
  tj.CustomEvent("open", "");
  tj.CustomEvent("open", "shop");
  tj.CustomEvent("unlock", &fields);
  // The cast selects the overload that takes fields. A null pointer sends nothing at all, so these
  // four calls leave three points in the log.
  tj.CustomEvent("unlock", static_cast<const PointFields*>(nullptr));
  EXPECT_THAT(host.GetLog().GetLines(),
              ElementsAre("SendPoint(open)", "SendPoint(open, shop)", "SendPoint(unlock, {skin=3})"));
}

class MyADTest : public ::testing::Test {
 protected:
  /// Opens a video whose result lands in `results`; returns whether it started.
  bool Open(MyAD& facade, const std::string& placement) {
    // The result goes into the fixture and not into the facade, so a test can destroy the facade
    // and still see whether the callback ran.
    return facade.OpenVideo(placement, [this](bool played) { results.push_back(played); });
  }

  FakeHost host;
  // The same fake serves as the ad bridge and as the receiver of points. Both kinds of call land
  // in one log, so a test can check their order against each other. It is declared before the
  // facade, which holds its address.
  MyAD ad{&host, &host};
  std::vector<bool> results;
};

// Of the three queries only the first sends a point: the second does not ask for one, and the
// third asks for a placement that is not ready.
TEST_F(MyADTest, ReadinessSendsTheShownPointOnlyWhenReadyAndAsked) {
  host.SetReady("double_qtvk", true);
  EXPECT_TRUE(ad.IsVideoReady("double_qtvk", true));
  EXPECT_TRUE(ad.IsVideoReady("double_qtvk", false));
  EXPECT_FALSE(ad.IsVideoReady("pass_qtvk", true));
  EXPECT_THAT(Without(host.GetLog(), "IsPlacementReady"), ElementsAre("SendPoint(onVideoShow, hvdr_AD_double)"));
  EXPECT_FALSE(MyAD().IsVideoReady("double_qtvk", true));  // no bridge, nothing ready
}

// The play point goes out before the bridge is asked to open the ad. The end then sends completed
// and finish, and the caller gets true.
TEST_F(MyADTest, VideoPlayedToItsEnd) {
  host.SetReady("gold_qtvk", true);
  ASSERT_TRUE(Open(ad, "gold_qtvk"));
  EXPECT_THAT(results, IsEmpty());  // nothing until the bridge calls back
  ASSERT_TRUE(host.FinishVideo(true));
  EXPECT_THAT(results, ElementsAre(true));
  EXPECT_THAT(Without(host.GetLog(), "IsPlacementReady"),
              ElementsAre("SendPoint(onVideoPlay, hvdr_AD_gold)", "OpenPlacementAd(gold_qtvk, callback)",
                          "SendPoint(onVideoCompleted, hvdr_AD_gold)", "SendPoint(onVideoFinish, hvdr_AD_gold)"));
}

// A video closed early sends finish without completed, and the caller still hears back, with
// false. A caller can therefore tell an early close from a video that never started, which gives
// no result.
TEST_F(MyADTest, VideoClosedEarly) {
  host.SetReady("pass_qtvk", true);
  ASSERT_TRUE(Open(ad, "pass_qtvk"));
  ASSERT_TRUE(host.FinishVideo(false));
  EXPECT_THAT(results, ElementsAre(false));
  EXPECT_THAT(Without(host.GetLog(), "IsPlacementReady"),
              ElementsAre("SendPoint(onVideoPlay, hvdr_AD_pass)", "OpenPlacementAd(pass_qtvk, callback)",
                          "SendPoint(onVideoFinish, hvdr_AD_pass)"));
}

TEST_F(MyADTest, VideoWithNoAdReadyAtThePressDoesNotStartAndSaysSo) {
  ASSERT_FALSE(Open(ad, "double_qtvk"));
  // Nothing is pending at the bridge, so no late result can arrive for a press that was refused.
  EXPECT_EQ(host.GetPendingCount(), 0);
  EXPECT_THAT(results, IsEmpty());
  // The press is still counted; the bridge is not asked to open what it would ignore.
  EXPECT_THAT(Without(host.GetLog(), "IsPlacementReady"), ElementsAre("SendPoint(onVideoPlay, hvdr_AD_double)"));
  EXPECT_FALSE(MyAD().OpenVideo("double_qtvk", [](bool) {}));
}

TEST_F(MyADTest, VideoEndingAfterTheFacadeIsGoneSendsItsPointsButCallsNobody) {
  host.SetReady("shop_qtvk", true);
  {
    MyAD shortLived(&host, &host);
    ASSERT_TRUE(Open(shortLived, "shop_qtvk"));
  }
  // The facade was destroyed at the end of the block, but the bridge still holds the handler. The
  // handler must reach the points without the facade, and must notice that the facade is gone
  // before it calls back.
  ASSERT_TRUE(host.FinishVideo(true));
  EXPECT_THAT(results, IsEmpty());
  EXPECT_EQ(host.GetLog().Count("SendPoint"), 3);  // play, completed, finish
}

// A bridge that calls a video's handler twice.
class TwiceHost final : public HostAds {
 public:
  // Stores the handler without running it, so the test decides when and how often it is called.
  // Readiness is true for every placement, so the facade goes on to open the video.
  void OpenPlacementAd(const std::string&, AdFinished onFinished) override { handler = onFinished; }
  void ClosePlacementAd(const std::string&) override {}
  bool IsPlacementReady(const std::string&) const override { return true; }
  bool IsPlacementOpenInLevel(const std::string&, int) const override { return true; }
  void OpenNativePlacementAd(const ScreenRect&, const std::string&) override {}
  AdFinished handler;
};

TEST_F(MyADTest, AVideoPaysOnceEvenWhenTheBridgeReportsTwice) {
  TwiceHost twice;
  // Ads go to the bridge that repeats itself, while points still go to the fixture's fake, where
  // they can be counted.
  MyAD facade(&twice, &host);
  ASSERT_TRUE(Open(facade, "double_qtvk"));
  ASSERT_TRUE(twice.handler);
  twice.handler(true);
  twice.handler(true);
  EXPECT_THAT(results, ElementsAre(true));
  // One play, one completed and one finish make 3. If the second report were passed on, its
  // completed and finish would bring the count to 5, and the player would be paid twice.
  EXPECT_EQ(host.GetLog().Count("SendPoint"), 3);
}

TEST_F(MyADTest, PlaquesAndBanner) {
  host.SetOpenFromLevel("level_win", 2);
  // Level 1 is below the opening level of 2, so the bridge is asked but no ad opens. The negative
  // level and the empty name are dropped before any query, which is why the log holds only two.
  ad.OpenPlaqueByLevel("level_win", 1);   // not open at level 1
  ad.OpenPlaqueByLevel("level_win", -1);  // negative levels are ignored
  ad.OpenPlaqueByLevel("", 5);
  ad.OpenPlaqueByLevel("level_win", 2);
  ad.OpenPlaque("");
  // OpenPlaque takes no level and does not ask whether the placement is open: its open call is
  // logged with no query before it.
  ad.OpenPlaque("exit_game");
  ad.ClosePlaque("");
  ad.ClosePlaque("exit_game");
  ad.OpenBanner();
  ad.CloseBanner();
  EXPECT_THAT(host.GetLog().GetLines(),
              ElementsAre("IsPlacementOpenInLevel(level_win, 1)", "IsPlacementOpenInLevel(level_win, 2)",
                          "OpenPlacementAd(level_win, no callback)", "OpenPlacementAd(exit_game, no callback)",
                          "ClosePlacementAd(exit_game)", "OpenPlacementAd(banner, no callback)",
                          "ClosePlacementAd(banner)"));
}

}  // namespace
}  // namespace mb
