/*
 * Checks how the desktop services turn a profile's remote-settings.json into one loaded or error
 * callback. Fixture tests write the files they need into the profile directory, create the
 * services and request the settings, mostly through Start, and then move the engine's clock with
 * RunFor. The handlers only append to the vectors loaded and errors, which a test compares with
 * what it expects. One plain test covers the key helpers without an engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/services/desktop/DesktopServices.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

using testing::ProfileDir;

// Starts the desktop remote settings as the game does at start-up: both handlers, then
// InitRemoteSettings with the key of the settings.
class RemoteSettingsTest : public ::testing::Test {
 protected:
  void Start() {
    desktop.emplace(engine, profile.Path());
    Services s = desktop->GetServices();
    s.remoteSettings->AddSettingsLoadedHandler([this](const RemoteSettings& r) {
      loaded.push_back(r);
    });
    s.remoteSettings->AddSettingsErrorHandler([this](RemoteSettingsError e) {
      errors.push_back(e);
    });
    s.remoteSettings->InitRemoteSettings(kKey);
  }

  static constexpr const char* kKey = "c0ffee42";
  // desktop is built from the engine and the profile's path, so it is declared after both and
  // destroyed before them.
  ProfileDir profile;
  Engine engine;
  // Empty until a test emplaces it, which leaves room to write services.json first. One test
  // resets it to end the services early.
  std::optional<DesktopServices> desktop;
  std::vector<RemoteSettings> loaded;
  std::vector<RemoteSettingsError> errors;
};

TEST_F(RemoteSettingsTest, FileIsDeliveredHalfASecondLaterOnTheMainLoop) {
  profile.Write("remote-settings.json",
                R"({"Interstitials": " 20C ", "Volume": 0.25, "Enabled": true, "Nested": {"a": 1}})");
  Start();
  EXPECT_TRUE(loaded.empty()) << "delivery must not happen inside InitRemoteSettings";
  // 0.45 s and then 0.1 s more end at 0.55 s, so the two checks bracket the half second.
  engine.RunFor(0.45);
  EXPECT_TRUE(loaded.empty());
  engine.RunFor(0.1);

  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(errors.empty());
  const RemoteSettings& r = loaded[0];
  EXPECT_EQ(GetRemoteSetting(r, "Interstitials", "30"), " 20C ");
  EXPECT_EQ(std::get<double>(r.at("Volume")), 0.25);
  EXPECT_EQ(std::get<bool>(r.at("Enabled")), true);
  EXPECT_EQ(r.count("Nested"), 0u) << "values that are neither text, number nor switch are left out";
  // Five more seconds would expose a delivery that repeats.
  engine.RunFor(5);
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(RemoteSettingsTest, DelayComesFromTheSettingsAndRunsOnRealTime) {
  profile.Write("services.json", R"({"remoteSettings": {"delaySeconds": 2}})");
  profile.Write("remote-settings.json", R"({"Interstitials": "45b"})");
  // Game time stands still at scale 0, so the settings can arrive only if the delay counts
  // unscaled time. The checks fall at 1.9 s and 2.05 s, on either side of the configured 2 s.
  engine.SetTimeScale(0);
  Start();
  engine.RunFor(1.9);
  EXPECT_TRUE(loaded.empty());
  engine.RunFor(0.15);
  EXPECT_EQ(loaded.size(), 1u);
}

struct BadFileCase {
  const char* name;
  std::optional<std::string> file;  ///< nullopt: no file at all
  RemoteSettingsError error;
  friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

class RemoteSettingsBadFile : public RemoteSettingsTest,
                              public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(RemoteSettingsBadFile, GoesToTheErrorHandler) {
  if (GetParam().file) profile.Write("remote-settings.json", *GetParam().file);
  Start();
  engine.RunFor(0.6);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(errors, std::vector<RemoteSettingsError>{GetParam().error});
}

// An absent file gives NetworkError, while one that is there but yields no settings gives
// EmptyConfiguration. 1e400 is above the largest double, about 1.8e308, and spoils the whole file:
// the valid Interstitials entry beside it is not delivered either.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteSettingsBadFile,
    ::testing::Values(BadFileCase{"Missing", std::nullopt, RemoteSettingsError::NetworkError},
                      BadFileCase{"BrokenJson", R"({"Interstitials": )",
                                  RemoteSettingsError::EmptyConfiguration},
                      BadFileCase{"NumberBeyondDouble", R"({"Interstitials": "45b", "Volume": 1e400})",
                                  RemoteSettingsError::EmptyConfiguration},
                      BadFileCase{"NotAnObject", R"(["45b"])", RemoteSettingsError::EmptyConfiguration},
                      BadFileCase{"EmptyObject", "{}", RemoteSettingsError::EmptyConfiguration}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RemoteSettingsTest, ANamedPipeIsNotOpened) {
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
  // plain open would hang the main loop.
  ASSERT_EQ(mkfifo(profile.File("remote-settings.json").c_str(), 0600), 0);
  std::vector<std::string> lines;
  Log::Capture capture([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Start();
  engine.RunFor(0.6);  // must not block
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(errors, std::vector<RemoteSettingsError>{RemoteSettingsError::NetworkError});
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("remote-settings.json cannot be read (it is a named pipe") != std::string::npos;
  }));
}

TEST_F(RemoteSettingsTest, SimulatedErrorReplacesTheFile) {
  profile.Write("services.json", R"({"remoteSettings": {"simulateError": "RequestTimeout"}})");
  profile.Write("remote-settings.json", R"({"Interstitials": "45b"})");
  Start();
  engine.RunFor(0.6);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(errors, std::vector<RemoteSettingsError>{RemoteSettingsError::RequestTimeout});
}

TEST_F(RemoteSettingsTest, KeyIsNeverLoggedInTheClear) {
  const std::string key = kKey;
  std::vector<std::string> lines;
  Log::Capture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Start();
  engine.RunFor(0.6);

  bool fingerprintShown = false;
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(key), std::string::npos) << line;
    // The fingerprint has to turn up, so that the test cannot pass merely because nothing about
    // the key was logged.
    if (line.find(KeyFingerprint(key)) != std::string::npos) fingerprintShown = true;
  }
  EXPECT_TRUE(fingerprintShown);
  EXPECT_EQ(profile.Read("analytics.jsonl").find(key), std::string::npos);
}

TEST(RemoteSettingsKey, FingerprintsDifferAndFormIsChecked) {
  EXPECT_NE(KeyFingerprint("c0ffee42"), KeyFingerprint("c0ffee43"));
  EXPECT_EQ(KeyFingerprint("c0ffee42").size(), 4u);
  EXPECT_TRUE(IsWellFormedAppKey("0123abcd"));
  // Empty, seven digits, nine digits, upper case, and a letter beyond f.
  for (const char* bad : {"", "0123abc", "0123abcde", "0123ABCD", "0123abcg"}) {
    EXPECT_FALSE(IsWellFormedAppKey(bad)) << bad;
  }
}

TEST_F(RemoteSettingsTest, RemovedHandlerIsNotCalled) {
  profile.Write("remote-settings.json", R"({"Interstitials": "45b"})");
  // Start discards the handler ids, so this test sets up the service itself to keep the one it
  // removes.
  desktop.emplace(engine, profile.Path());
  RemoteSettingsService& service = *desktop->GetServices().remoteSettings;
  int removedCalls = 0;
  const auto removed = service.AddSettingsLoadedHandler([&](const RemoteSettings&) { ++removedCalls; });
  service.AddSettingsLoadedHandler([this](const RemoteSettings& r) { loaded.push_back(r); });
  service.InitRemoteSettings("0123abcd");
  // Removed between request and delivery: InitRemoteSettings does not fix the set of handlers that
  // will be called.
  service.RemoveHandler(removed);
  engine.RunFor(0.6);
  EXPECT_EQ(removedCalls, 0);
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(RemoteSettingsTest, ServiceGoneBeforeDeliveryCallsNothing) {
  profile.Write("remote-settings.json", R"({"Interstitials": "45b"})");
  Start();
  // The half-second delay has not run out yet, so the services go while a delivery is pending. The
  // following second passes the point where it would have come.
  desktop.reset();
  engine.RunFor(1);
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace mb
