// The log file: bounded by rotation into one old file, and detail lines kept out unless asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
 protected:
  // The log's file and level are static state shared by the whole process, so they are put back
  // after each test; otherwise a later test would inherit them.
  void TearDown() override {
    Log::SetFile("");
    Log::SetFileLevel(LogLevel::Info);
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Must stay declared before path, which is initialised from it: members are built in declaration
  // order.
  testing::ProfileDir dir;
  const std::string path = dir.File("magbead.log");
};

TEST_F(LogFileTest, AFileOverItsSizeIsMovedAsideWhenTheLogOpens) {
  std::ofstream(path) << std::string(300, 'a') << "\n";
  // The file holds 301 bytes against a limit of 200, so opening it moves the old content aside
  // before the first new line is written.
  ASSERT_TRUE(Log::SetFile(path, 200));
  Log::Info("after the rotation");
  Log::SetFile("");
  EXPECT_EQ(Read(path), "after the rotation\n");
  EXPECT_EQ(Read(Log::OldFilePath(path)), std::string(300, 'a') + "\n");
}

TEST_F(LogFileTest, AFileUnderItsSizeIsAppendedTo) {
  std::ofstream(path) << "earlier run\n";
  ASSERT_TRUE(Log::SetFile(path, 200));
  Log::Info("this run");
  Log::SetFile("");
  EXPECT_EQ(Read(path), "earlier run\nthis run\n");
  EXPECT_FALSE(fs::exists(Log::OldFilePath(path)));
}

TEST_F(LogFileTest, ALongRunStaysBoundedWithOneOldFile) {
  ASSERT_TRUE(Log::SetFile(path, 100));
  for (int i = 0; i < 95; ++i) Log::Info("line " + std::to_string(1000 + i));  // 10 bytes each
  Log::SetFile("");
  EXPECT_LT(fs::file_size(path), 100u);
  EXPECT_LE(fs::file_size(Log::OldFilePath(path)), 100u);
  EXPECT_NE(Read(path).find("line 1094\n"), std::string::npos) << "the newest line is in the file";
  EXPECT_NE(Read(Log::OldFilePath(path)).find("line 1089\n"), std::string::npos) << "the lines before it are in the old file";
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.Path())) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files.size(), 2u) << "one old file kept, no more";
}

TEST_F(LogFileTest, DetailLinesStayOutOfTheFileUnlessAskedFor) {
  ASSERT_TRUE(Log::SetFile(path));
  Log::Detail("a bead made");
  {
    // While this scope lives, Info lines count as detail, so the line below is kept out just like
    // the Detail call above.
    const Log::DetailScope perBead;
    Log::Info("a bead home");
  }
  Log::Info("the level is won");
  // The new level applies to the file that is already open.
  Log::SetFileLevel(LogLevel::Detail);
  Log::Detail("asked for");
  Log::SetFile("");
  EXPECT_EQ(Read(path), "the level is won\nasked for\n");
}

TEST(LogTest, ADetailScopeMarksInfoLinesOnlyWhileItLives) {
  std::vector<LogLevel> levels;
  const Log::Capture capture([&](LogLevel level, std::string_view) { levels.push_back(level); });
  {
    const Log::DetailScope perBead;
    Log::Info("sound");
    Log::Warning("still a warning");
  }
  Log::Info("sound");
  // The capture also receives the Detail line, with its lowered level. Only Info is lowered: the
  // Warning keeps its level inside the scope.
  EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Detail, LogLevel::Warning, LogLevel::Info}));
}

}  // namespace
}  // namespace mb
