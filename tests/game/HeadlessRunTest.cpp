// `magbead --headless`: the game runs on the bundled content or a folder, refuses broken
// content, and keeps its log in the profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/GameSetup.h"
#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "src/game/ContentLoader.h"

namespace mb {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder for the profile and any content copy, and puts the process-wide
// log settings back afterwards.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep tests that run at the same time out of each other's
    // folders; the removal below clears leftovers from an earlier process with the same id.
    root = fs::temp_directory_path() /
           ("magbead-headless-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    options.profileDir = (root / "profile").string();
    options.frames = 90;
  }
  void TearDown() override {
    // The run leaves the log pointed at a file inside the folder, so it is detached before the
    // folder is removed.
    Log::SetFile("");
    Log::SetStderrLevel(LogLevel::Warning);
    fs::remove_all(root);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string ContentCopy() {
    const fs::path dir = root / "content";
    fs::create_directories(dir);
    // Each temporary stream is closed at the end of its statement, so the files are complete when
    // the path is returned.
    for (const auto& [name, text] : BundledContentTexts()) std::ofstream(dir / name) << text;
    return dir.string();
  }

  fs::path root;
  RunOptions options;
};

TEST_F(HeadlessRunTest, RunsTheFirstLevelAndKeepsTheLogInTheProfile) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(options), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a clean run prints nothing";
  const std::string log = Read(LogFilePath(options.profileDir));
  EXPECT_NE(log.find("currentLevelIndex 0"), std::string::npos) << log;
  EXPECT_NE(log.find("headless run finished after 90 frames"), std::string::npos);
  EXPECT_EQ(log.find("5f3c9a1e"), std::string::npos) << "the application key never shows in the log";
  // The preferences file shows that the game really started; the refusal test below checks that it
  // is absent.
  EXPECT_TRUE(fs::exists(fs::path(options.profileDir) / "prefs.sqlite"));
}

TEST_F(HeadlessRunTest, AProfileLogOverItsSizeIsKeptAsTheOldFileAndANewOneStarts) {
  fs::create_directories(options.profileDir);
  // The old log has exactly the limit's size, so reaching the limit is already enough to rotate.
  const std::string earlier(Log::kRotateAtBytes, 'x');
  std::ofstream(LogFilePath(options.profileDir)) << earlier;
  EXPECT_EQ(RunHeadless(options), 0);
  // Detaches the log before both files are read and compared.
  Log::SetFile("");
  EXPECT_EQ(Read(Log::OldFilePath(LogFilePath(options.profileDir))), earlier);
  const std::string log = Read(LogFilePath(options.profileDir));
  // Searching backwards from position 0 can match only at the start, so this tests that the new
  // log begins with its header.
  EXPECT_EQ(log.rfind("===== magbead ", 0), 0u) << log.substr(0, 100);
  EXPECT_NE(log.find("profile " + options.profileDir + " ====="), std::string::npos);
  // The small size shows that the earlier text was moved away and not copied into the new log.
  EXPECT_LT(log.size(), 10000u);
}

TEST_F(HeadlessRunTest, ReadsContentFromAFolder) {
  options.contentDir = ContentCopy();
  EXPECT_EQ(RunHeadless(options), 0);
}

TEST_F(HeadlessRunTest, RefusesBrokenContentWithTheCheckersLines) {
  options.contentDir = ContentCopy();
  // Opening the stream empties the copied file first. The new text is valid JSON, so the refusal
  // comes from the rules and not from the parser.
  std::ofstream(fs::path(options.contentDir) / "tuning.json")
      << R"({"GameManager": {"WinTexts": ["a"], "LevelRewardVariation": [0], "remoteSettingsAppKey": "KEY"}})";
  ::testing::internal::CaptureStderr();
  EXPECT_NE(RunHeadless(options), 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tuning.json: GameManager: remoteSettingsAppKey must be 8 lowercase hexadecimal digits"),
            std::string::npos) << err;
  EXPECT_NE(err.find("The game cannot start"), std::string::npos) << err;
  // Content has to be checked before the profile's preferences are opened, or a refused start
  // would leave a file behind.
  EXPECT_FALSE(fs::exists(fs::path(options.profileDir) / "prefs.sqlite")) << "nothing is started";
}

}  // namespace
}  // namespace mb
