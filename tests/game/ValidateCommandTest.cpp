/*
 * Runs the content check on the bundled content and on a scratch directory, and compares its
 * return value with what it writes to two string streams. Setup fills the directory with a full
 * copy of the bundled texts, so a test spoils just the file it is about. Success returns 0 and
 * reports on the out stream; a broken rule, a missing file or a wrong path returns 1 and reports
 * on the err stream.
 */
#include "app/ValidateCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "src/game/ContentLoader.h"

namespace mb {
namespace {

namespace fs = std::filesystem;

class ValidateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id keep tests that run at the same time out of each other's
    // directory.
    dir = fs::temp_directory_path() /
          ("magbead-validate-" + std::string(::testing::UnitTest::GetInstance()
                                                 ->current_test_info()->name()) +
           "-" + std::to_string(::getpid()));
    // Files left by an earlier run that had the same process id would otherwise mix with the fresh
    // copy.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, text] : BundledContentTexts()) Write(name, text);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(ValidateCommandTest, BundledContentPasses) {
  EXPECT_EQ(RunValidateCommand("", out, err), 0) << err.str();
  // Searching backwards from position 0 can match at the start alone, so this checks a prefix and
  // leaves the rest of the report free.
  EXPECT_EQ(out.str().rfind("content OK: the bundled content: 60 levels", 0), 0u) << out.str();
  EXPECT_TRUE(err.str().empty());
}

TEST_F(ValidateCommandTest, ACopyOnDiskPassesToo) {
  EXPECT_EQ(RunValidateCommand(dir.string(), out, err), 0) << err.str();
}

TEST_F(ValidateCommandTest, BrokenDirectoryGivesOneLinePerRuleAndFails) {
  // The gift and reward values bring no line of their own: the two lines come from the empty list
  // and the one-character key.
  Write("tuning.json", "{\"GameManager\": {\"WinTexts\": [], \"remoteSettingsAppKey\": \"x\","
                       " \"minGiftRevealPerLevelProgress\": 20, "
                       "\"maxGiftRevealPerLevelProgress\": 41, \"LevelRewardVariation\": [0]}}");
  EXPECT_EQ(RunValidateCommand(dir.string(), out, err), 1);
  const std::string text = err.str();
  EXPECT_EQ(text,
            "tuning.json: GameManager: WinTexts needs at least one text\n"
            "tuning.json: GameManager: remoteSettingsAppKey must be 8 lowercase hexadecimal "
            "digits\n"
            "2 rules are broken in " + dir.string() +
                "; fix the lines above and run the check again.\n");
  EXPECT_TRUE(out.str().empty());
}

TEST_F(ValidateCommandTest, MissingFileIsNamed) {
  fs::remove(dir / "tubes.json");
  EXPECT_EQ(RunValidateCommand(dir.string(), out, err), 1);
  EXPECT_EQ(err.str().rfind("tubes.json: the file is missing\n", 0), 0u) << err.str();
}

TEST_F(ValidateCommandTest, NotADirectoryIsOneSentence) {
  EXPECT_EQ(RunValidateCommand((dir / "nothing-here").string(), out, err), 1);
  EXPECT_NE(err.str().find("is not a content directory"), std::string::npos) << err.str();
  const std::string text = err.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
}  // namespace mb
