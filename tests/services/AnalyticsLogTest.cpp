/*
 * Checks the analytics log that the desktop services keep in a profile directory, where each call
 * becomes one JSON object on its own line. The tests send points, progression and design events
 * through the service interfaces, then parse analytics.jsonl back with ReadAnalytics and compare
 * the fields. Where the log is read back, the services are destroyed first. The engine supplies
 * the virtual clock behind each line's realTime. Further cases cover text that is hard to encode,
 * a pipe standing where the log should be, and a second run over the same profile.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "src/services/desktop/DesktopServices.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

using nlohmann::json;
using testing::ProfileDir;

std::vector<json> ReadAnalytics(const ProfileDir& profile) {
  std::vector<json> lines;
  for (const auto& line : profile.ReadLines("analytics.jsonl")) {
    lines.push_back(json::parse(line));  // throws, failing the test, on a broken line
  }
  return lines;
}

class AnalyticsLines : public ::testing::Test {
 protected:
  ProfileDir profile;
  Engine engine;
};

TEST_F(AnalyticsLines, EveryServiceWritesOneWellFormedObjectPerCall) {
  {
    // The block ends the services' life before the file is read, so the checks do not depend on
    // when lines are flushed.
    DesktopServices desktop(engine, profile.Path());
    Services s = desktop.GetServices();
    s.points->SendPoint("onVideoShow", "hvdr_AD_double");
    // Moves the virtual clock between the first and second point, so that their realTime values
    // must differ by 1.5.
    engine.RunFor(1.5);
    s.points->SendPoint("onVideoPlay");
    s.points->SendPoint("custom", PointFields{{"b", "2"}, {"a", "1"}});
    s.points->ReportLevelStart("0");
    s.points->ReportLevelFinish("0", "");
    s.points->ReportLevelFail("3", "");
    s.analytics->InitAnalytics();
    s.analytics->SendProgressionEvent(ProgressionStatus::Complete, "level7");
    s.analytics->SendDesignEvent("CoinsVideo", 250.0f);
    s.analytics->SendDesignEvent("GiftLost");
    s.remoteSettings->TrackProgress(ProgressKind::LevelComplete, 7);
    s.remoteSettings->TrackDesign("SkinSelected", "3");
  }
  const auto lines = ReadAnalytics(profile);
  // Stops the test on a wrong count, since the loop below indexes the lines by the expected
  // entries.
  ASSERT_EQ(lines.size(), 12u);

  // The wall-clock time changes from run to run, so only its shape is checked: UTC with
  // milliseconds, matched over the whole string.
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const auto& l : lines) {
    ASSERT_TRUE(l.is_object());
    EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), utc)) << l.dump();
    EXPECT_TRUE(l["realTime"].is_number());
    EXPECT_TRUE(l["fields"].is_object());
  }
  struct Expected {
    const char* service;
    const char* kind;
    const char* name;
    json fields;
  };
  // An omitted label or value leaves the fields empty, while an empty score is still written. A
  // design value stays a number from the analytics service and a string from remote settings. Key
  // order does not matter, as JSON objects compare by content.
  const std::vector<Expected> expected = {
      {"host", "point", "onVideoShow", {{"label", "hvdr_AD_double"}}},
      {"host", "point", "onVideoPlay", json::object()},
      {"host", "point", "custom", {{"a", "1"}, {"b", "2"}}},
      {"host", "levelStart", "0", json::object()},
      {"host", "levelFinish", "0", {{"score", ""}}},
      {"host", "levelFail", "3", {{"score", ""}}},
      {"analytics", "init", "", json::object()},
      {"analytics", "progression", "level7", {{"status", "Complete"}}},
      {"analytics", "design", "CoinsVideo", {{"value", 250.0}}},
      {"analytics", "design", "GiftLost", json::object()},
      {"remoteSettings", "progress", "LevelComplete", {{"progress", 200}, {"level", 7}}},
      {"remoteSettings", "design", "SkinSelected", {{"value", "3"}}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(lines[i].dump());
    EXPECT_EQ(lines[i]["service"], expected[i].service);
    EXPECT_EQ(lines[i]["kind"], expected[i].kind);
    EXPECT_EQ(lines[i]["name"], expected[i].name);
    EXPECT_EQ(lines[i]["fields"], expected[i].fields);
  }
  EXPECT_DOUBLE_EQ(lines[0]["realTime"].get<double>(), 0.0);
  EXPECT_NEAR(lines[1]["realTime"].get<double>(), 1.5, 1e-6);
}

TEST_F(AnalyticsLines, AwkwardTextStaysOnOneLineAndReadsBack) {
  const std::string awkward = "quote \" backslash \\ newline \n tab \t 关卡 \x01";
  // Neither 0xFF nor 0xFE can occur in UTF-8. Each is replaced by one U+FFFD, the bytes EF BF BD,
  // so the line stays valid JSON and the two bad bytes read back as two replacement characters.
  const std::string invalidUtf8 = "bad \xff\xfe end";
  {
    DesktopServices desktop(engine, profile.Path());
    Services s = desktop.GetServices();
    s.points->SendPoint(awkward, awkward);
    s.points->SendPoint("fields", PointFields{{awkward, invalidUtf8}});
    s.analytics->SendDesignEvent(invalidUtf8);
  }
  const auto lines = ReadAnalytics(profile);
  // Three calls give three lines, so the newline inside the text was escaped and did not split a
  // record.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], awkward);
  EXPECT_EQ(lines[0]["fields"]["label"], awkward);
  EXPECT_EQ(lines[1]["fields"][awkward], "bad \xEF\xBF\xBD\xEF\xBF\xBD end");
  EXPECT_EQ(lines[2]["name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(AnalyticsLines, ANamedPipeInPlaceOfTheLogIsLeftAlone) {
  // Opening a pipe for writing normally waits for a reader. There is none here, so an ordinary
  // open would hang the test.
  ASSERT_EQ(mkfifo(profile.File("analytics.jsonl").c_str(), 0600), 0);
  DesktopServices desktop(engine, profile.Path());  // must not block
  desktop.GetServices().remoteSettings->TrackDesign("fuzz", "1");
  EXPECT_TRUE(std::filesystem::is_fifo(profile.File("analytics.jsonl")));
}

TEST_F(AnalyticsLines, LaterRunsAppendToTheSameFile) {
  for (int run = 0; run < 2; ++run) {
    // Each pass builds and destroys its own services. If the second one truncated the file on
    // opening, only "run1" would remain.
    DesktopServices desktop(engine, profile.Path());
    desktop.GetServices().points->SendPoint("run" + std::to_string(run));
  }
  const auto lines = ReadAnalytics(profile);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "run0");
  EXPECT_EQ(lines[1]["name"], "run1");
}

}  // namespace
}  // namespace mb
