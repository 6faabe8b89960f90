/*
 * Checks how LoadServiceSettings turns a JSON file into ServiceSettings, and what it does when the
 * file is missing, incomplete, mistyped or unreadable. A test usually writes services.json into a
 * fresh ProfileDir, loads it and then compares up to three results: the returned settings, the
 * file left on disk and the captured log lines. The log capture has to be in place before the
 * load, because the messages are given while the file is read. The expected rule is that a bad
 * value costs only its own key, while a file that cannot be parsed gives the defaults as a whole.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "src/services/desktop/ServiceSettings.h"
#include "tests/services/ProfileDir.h"
#include "tests/support/FileSizeLimit.h"

namespace mb {
namespace {

using testing::ProfileDir;

// Collects log lines for as long as it is in scope. `lines` is declared before `capture`, so it
// exists before the first callback and outlives the last. The callback holds `this`, so the object
// has to stay where it was made.
struct CapturedLog {
  std::vector<std::string> lines;
  Log::Capture capture{[this](LogLevel, std::string_view line) { lines.emplace_back(line); }};
  // Both fragments must be in the same line, so a message passes only if it names the file
  // together with the fault.
  bool Mentions(const std::string& a, const std::string& b) const {
    for (const auto& l : lines) {
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    }
    return false;
  }
};

// Checks the file and the returned settings separately, since the loader both writes the defaults
// and returns them.
TEST(ServiceSettings, MissingFileIsWrittenWithEveryDefault) {
  ProfileDir profile;
  const ServiceSettings loaded = LoadServiceSettings(profile.File("services.json"));

  const auto file = nlohmann::json::parse(profile.Read("services.json"));
  EXPECT_EQ(file["channel"], "desktop");
  EXPECT_EQ(file["exitDialogSupported"], false);
  EXPECT_FALSE(file["remoteSettings"].contains("appKey")) << "the key is the game's setting";
  EXPECT_EQ(file["remoteSettings"]["delaySeconds"], 0.5);
  EXPECT_EQ(file["placements"]["banner"]["kind"], "banner");
  EXPECT_EQ(file["placements"]["double_qtvk"]["kind"], "fullScreen");
  EXPECT_EQ(file["placements"]["double_qtvk"]["ready"], true);
  // Comparing the sizes catches a default placement that was not written, which the few named
  // checks above would not notice.
  EXPECT_EQ(file["placements"].size(), ServiceSettings::DefaultPlacements().size());
  EXPECT_EQ(loaded.channel, "desktop");
}

// A default file that could not be written whole is no file at all: a cut one stayed, and
// every later start warned that it is not JSON and never wrote the defaults again.
TEST(ServiceSettings, DefaultsThatCannotBeWrittenWholeLeaveNoFile) {
  ProfileDir profile;
  const std::string path = profile.File("services.json");
  {
    // The inner scope ends the size limit before the second load below, which then has room to
    // write.
    CapturedLog log;
    // The default settings do not fit into this limit, so the write fails partway. The load must
    // still return usable defaults.
    const test::FileSizeLimit fullDisk(100);
    EXPECT_EQ(LoadServiceSettings(path).channel, "desktop");
    EXPECT_TRUE(log.Mentions(path, "cannot write the default service settings"));
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << profile.Read("services.json");
  // A leftover under this name would mean that the failed write did not clean up after itself.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  CapturedLog log;
  LoadServiceSettings(path);
  // The second load finds no file and so writes the defaults again. Had a cut file stayed, it
  // would have been taken for the user's own and left alone.
  EXPECT_TRUE(nlohmann::json::accept(profile.Read("services.json"))) << "written once there is room";
  EXPECT_FALSE(log.Mentions(path, "not valid JSON"));
}

// File() only joins strings, so neither `nested` nor `deeper` exists when the load starts. Read()
// gives an empty string for a missing file, so text here proves that both directories and the file
// were made.
TEST(ServiceSettings, ProfileDirectoryIsCreatedWhenMissing) {
  ProfileDir profile;
  LoadServiceSettings(profile.File("nested/deeper/services.json"));
  EXPECT_FALSE(profile.Read("nested/deeper/services.json").empty());
}

TEST(ServiceSettings, AnOldAppKeyIsIgnoredWithANoticeThatDoesNotShowIt) {
  ProfileDir profile;
  profile.Write("services.json", R"({"remoteSettings": {"appKey": "0badcafe", "delaySeconds": 2}})");
  std::vector<std::string> lines;
  Log::Capture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const ServiceSettings s = LoadServiceSettings(profile.File("services.json"));

  // The 2 differs from the default of 0.5, so it can only come from the file.
  EXPECT_EQ(s.remoteSettingsDelaySeconds, 2) << "the rest of the section is still read";
  bool noticed = false;
  for (const auto& line : lines) {
    // Every captured line is searched for the value, not just the notice, since a message of
    // another kind could show it too.
    EXPECT_EQ(line.find("0badcafe"), std::string::npos) << line;
    if (line.find("appKey") != std::string::npos) noticed = true;
  }
  EXPECT_TRUE(noticed);
  // The settings must not carry the value either, or writing them out would put it back into a
  // file.
  EXPECT_EQ(ServiceSettingsToJson(s).find("0badcafe"), std::string::npos);
}

// Compares text, not fields: what the first load wrote must equal the serialized result of the
// second load, character for character. A key that is written but not read back, or a number that
// changes on the way, fails here.
TEST(ServiceSettings, WrittenDefaultsReadBackUnchanged) {
  ProfileDir profile;
  LoadServiceSettings(profile.File("services.json"));
  const std::string first = profile.Read("services.json");
  const ServiceSettings again = LoadServiceSettings(profile.File("services.json"));
  EXPECT_EQ(ServiceSettingsToJson(again), first);
}

// Covers the ways a file entry can meet the defaults: `pass_qtvk` and `banner` change one field of
// a placement and keep the others, `promo_video` sets several fields, and `shop_qtvk` is not
// mentioned at all.
TEST(ServiceSettings, FileOverridesOnlyTheKeysItHolds) {
  ProfileDir profile;
  profile.Write("services.json", R"({
    "channel": "oppo",
    "placements": {
      "pass_qtvk": {"ready": false},
      "promo_video": {"seconds": 2, "fromLevel": 4, "failsToStart": true},
      "banner": {"ready": false}
    },
    "remoteSettings": {"appKey": "0badcafe"}
  })");
  const ServiceSettings s = LoadServiceSettings(profile.File("services.json"));

  EXPECT_EQ(s.channel, "oppo");
  EXPECT_FALSE(s.exitDialogSupported);
  EXPECT_FALSE(s.placements.at("pass_qtvk").ready);
  EXPECT_EQ(s.placements.at("pass_qtvk").seconds, 5);  // kept from the default
  EXPECT_FALSE(s.placements.at("banner").ready);
  EXPECT_EQ(s.placements.at("banner").kind, PlacementKind::Banner);
  EXPECT_TRUE(s.placements.at("shop_qtvk").ready);  // not in the file
  // The file gives no `ready` for this placement, so the field's default of true applies.
  EXPECT_TRUE(s.placements.at("promo_video").ready);
  EXPECT_EQ(s.placements.at("promo_video").seconds, 2);
  EXPECT_EQ(s.placements.at("promo_video").fromLevel, 4);
  EXPECT_TRUE(s.placements.at("promo_video").failsToStart);
  EXPECT_FALSE(s.placements.at("shop_qtvk").failsToStart);
  // The section is present but does not hold this key, so the default remains. A section must not
  // replace the defaults as a whole.
  EXPECT_EQ(s.remoteSettingsDelaySeconds, 0.5);
}

// Types are not converted: the number 1 is no boolean for `ready`, and neither is the string
// "yes". An array where an object belongs leaves that placement at its defaults.
TEST(ServiceSettings, WrongTypesKeepDefaultsAndNameTheKey) {
  ProfileDir profile;
  profile.Write("services.json", R"({
    "channel": 7,
    "exitDialogSupported": "yes",
    "placements": {"shop_qtvk": {"ready": 1, "kind": "popup"}, "gold_qtvk": []},
    "remoteSettings": {"delaySeconds": "soon"}
  })");
  CapturedLog log;
  const ServiceSettings s = LoadServiceSettings(profile.File("services.json"));

  EXPECT_EQ(s.channel, "desktop");
  EXPECT_FALSE(s.exitDialogSupported);
  EXPECT_TRUE(s.placements.at("shop_qtvk").ready);
  EXPECT_EQ(s.placements.at("shop_qtvk").kind, PlacementKind::FullScreen);
  EXPECT_TRUE(s.placements.at("gold_qtvk").ready);
  EXPECT_EQ(s.remoteSettingsDelaySeconds, 0.5);
  const std::string file = profile.File("services.json");
  // Nested keys are looked for by their dotted path, which tells the reader of the log which
  // placement is meant. Each bad key must have its own message, so one warning for the whole file
  // would not pass.
  for (const char* key : {"\"channel\"", "\"exitDialogSupported\"", "placements.shop_qtvk.ready",
                          "placements.shop_qtvk.kind", "placements.gold_qtvk",
                          "remoteSettings.delaySeconds"}) {
    EXPECT_TRUE(log.Mentions(file, key)) << key;
  }
}

// A tester's slip in the file is told, naming the file, the key and what it should be; the
// rest of the file is still read.
TEST(ServiceSettings, UnknownKeysAndValuesAreToldWithTheRule) {
  // `said` is a fragment of the expected log line, and `expect` checks the settings that the same
  // text leads to.
  struct Case {
    const char* text;
    const char* said;
    std::function<void(const ServiceSettings&)> expect;
  };
  // Two kinds of fallback are told apart here. A negative number becomes 0, not the default: a
  // delay of -1 gives 0, not 0.5. An unknown word, such as the kind "popup", gives the default.
  // The first two cases also hold a correct key next to the misspelled one, to show that it still
  // takes effect.
  const Case cases[] = {
      {R"({"chanel": "oppo", "channel": "vivo"})",
       "\"chanel\" is not a setting (channel, exitDialogSupported, placements, remoteSettings); left out",
       [](const ServiceSettings& s) { EXPECT_EQ(s.channel, "vivo"); }},
      {R"({"placements": {"level_win": {"raedy": false, "seconds": 2}}})",
       "\"placements.level_win.raedy\" is not a setting (ready, kind, seconds, fromLevel, failsToStart); left out",
       [](const ServiceSettings& s) {
         EXPECT_TRUE(s.placements.at("level_win").ready);
         EXPECT_EQ(s.placements.at("level_win").seconds, 2);
       }},
      {R"({"remoteSettings": {"delay": 2}})",
       "\"remoteSettings.delay\" is not a setting (delaySeconds, simulateError); left out",
       [](const ServiceSettings& s) { EXPECT_EQ(s.remoteSettingsDelaySeconds, 0.5); }},
      {R"({"placements": {"banenr": {"ready": false}}})",
       "\"placements.banenr\": the game opens no placement of this name (banner, box_qtvk,",
       [](const ServiceSettings& s) { EXPECT_TRUE(s.placements.at("banner").ready); }},
      {R"({"placements": {"level_win": {"seconds": -3}}})",
       "\"placements.level_win.seconds\" should be 0 or more; using 0",
       [](const ServiceSettings& s) { EXPECT_EQ(s.placements.at("level_win").seconds, 0); }},
      {R"({"remoteSettings": {"delaySeconds": -1}})",
       "\"remoteSettings.delaySeconds\" should be 0 or more; using 0",
       [](const ServiceSettings& s) { EXPECT_EQ(s.remoteSettingsDelaySeconds, 0); }},
      {R"({"placements": {"level_win": {"kind": "popup"}}})",
       "\"placements.level_win.kind\" should be \"fullScreen\" or \"banner\"; using the default",
       [](const ServiceSettings& s) { EXPECT_EQ(s.placements.at("level_win").kind, PlacementKind::FullScreen); }},
      {R"({"remoteSettings": {"simulateError": "Timeout"}})",
       "\"remoteSettings.simulateError\" should be \"\", \"EmptyConfiguration\", \"NetworkError\" or "
       "\"RequestTimeout\"; reading remote-settings.json",
       [](const ServiceSettings& s) { EXPECT_EQ(s.remoteSettingsSimulateError, ""); }},
  };
  for (const Case& c : cases) {
    // All cases share the same checks, so the JSON text is added to a failure to tell which case
    // it was.
    SCOPED_TRACE(c.text);
    // A new directory for each case keeps the file of the one before from being read.
    ProfileDir profile;
    profile.Write("services.json", c.text);
    CapturedLog log;
    const ServiceSettings s = LoadServiceSettings(profile.File("services.json"));
    EXPECT_TRUE(log.Mentions(profile.File("services.json"), c.said)) << ::testing::PrintToString(log.lines);
    c.expect(s);
  }
}

// Sets each key that the messages above list as a setting, with a valid value, so that any warning
// is a false one. `seconds` is 0, the lowest value allowed.
TEST(ServiceSettings, AGoodFileIsReadInSilence) {
  ProfileDir profile;
  profile.Write("services.json", R"({"channel": "oppo", "exitDialogSupported": true,
    "placements": {"banner": {"ready": false, "kind": "banner", "seconds": 0, "fromLevel": 2, "failsToStart": true}},
    "remoteSettings": {"delaySeconds": 1, "simulateError": "NetworkError"}})");
  CapturedLog log;
  LoadServiceSettings(profile.File("services.json"));
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

// The text breaks off after a comma, so the parser rejects it whole and "vivo" is not picked out
// of it. The file must stay as it is, since writing the defaults over it would destroy what its
// owner typed and could still repair.
TEST(ServiceSettings, BrokenJsonGivesDefaultsAndLeavesTheFileAlone) {
  ProfileDir profile;
  const std::string broken = R"({"channel": "vivo", )";
  profile.Write("services.json", broken);
  CapturedLog log;
  const ServiceSettings s = LoadServiceSettings(profile.File("services.json"));

  EXPECT_EQ(s.channel, "desktop");
  EXPECT_EQ(profile.Read("services.json"), broken);
  EXPECT_TRUE(log.Mentions(profile.File("services.json"), "not valid JSON"));
}

// Files the game reads at every start: none of these may stop it from starting.
TEST(ServiceSettings, UnreadableFilesGiveDefaultsAndSayWhy) {
  struct Case {
    const char* name;
    const char* text;
    const char* said;
  };
  // The two numbers fail at different stages. 1e400 is beyond the largest double, about 1.8e308,
  // so the parser itself refuses the file. 4294967297 is 2^32 + 1 and parses well, but forced into
  // a 32-bit int it would wrap to 1 and pass for a real level, so the range has to be checked.
  const Case cases[] = {
      {"number beyond double", R"({"channel": "vivo", "remoteSettings": {"delaySeconds": 1e400}})",
       "number overflow parsing '1e400'"},
      {"number beyond int", R"({"channel": "vivo", "placements": {"gift_qtvk": {"fromLevel": 4294967297}}})",
       "\"placements.gift_qtvk.fromLevel\" should be a whole number"},
  };
  for (const Case& c : cases) {
    ProfileDir profile;
    profile.Write("services.json", c.text);
    CapturedLog log;
    // Declared outside the assertion, because the checks after it need the loaded value.
    ServiceSettings s;
    ASSERT_NO_THROW(s = LoadServiceSettings(profile.File("services.json"))) << c.name;
    EXPECT_TRUE(log.Mentions(profile.File("services.json"), c.said)) << c.name;
    // Compared with default-constructed settings, so the test need not change when the default
    // level does.
    EXPECT_EQ(s.placements.at("gift_qtvk").fromLevel, ServiceSettings{}.placements.at("gift_qtvk").fromLevel)
        << c.name;
  }
}

// Opening a pipe for reading waits until someone opens it for writing, which nobody does here. The
// loader therefore has to look at the kind of file before it opens it. If that check were lost,
// this test would hang instead of reporting a failure.
TEST(ServiceSettings, ANamedPipeIsNotOpened) {
  ProfileDir profile;
  ASSERT_EQ(mkfifo(profile.File("services.json").c_str(), 0600), 0);
  CapturedLog log;
  const ServiceSettings s = LoadServiceSettings(profile.File("services.json"));  // must not block
  EXPECT_EQ(s.channel, "desktop");
  EXPECT_TRUE(log.Mentions(profile.File("services.json"), "named pipe"));
}

}  // namespace
}  // namespace mb
