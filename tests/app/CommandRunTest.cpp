// The executable as a user runs it: options before and after the subcommand reach the run
// (the profile that is written to, the seed that changes the play), and a screenshot leaves
// the player's profile and the current folder alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

namespace fs = std::filesystem;

class CommandRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"home", "data", "cwd", "tmp"}) fs::create_directories(root / dir);
  }

  /// Runs magbead in `cwd` with a home, data and temporary folder of the test's own, after
  /// the shell's `before` (a limit, say).
  int Run(const std::string& args, const std::string& before = "true") {
    const std::string command = before + " && cd '" + (root / "cwd").string() + "' && HOME='" + (root / "home").string() +
                                "' XDG_DATA_HOME='" + (root / "data").string() + "' TMPDIR='" +
                                (root / "tmp").string() + "' '" MAGBEAD_EXE "' " + args +
                                " >'" + (root / "out").string() + "' 2>'" + (root / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = Read(root / "out");
    err = Read(root / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool IsEmpty(const fs::path& dir) { return fs::is_empty(dir); }
  std::string Profile(const std::string& name) const { return (root / name).string(); }

  testing::ProfileDir folder;
  const fs::path root = folder.Path();
  std::string out, err;
};

TEST_F(CommandRunTest, AutoplayPlaysInTheNamedProfileWhereverProfileStands) {
  for (const std::string& args : {"--profile " + Profile("before") + " autoplay --levels 1 --headless",
                                   "autoplay --levels 1 --headless --profile " + Profile("after")}) {
    SCOPED_TRACE(args);
    ASSERT_EQ(Run(args), 0) << err;
  }
  for (const char* profile : {"before", "after"}) {
    ASSERT_EQ(Run("prefs CurrentLevel --profile " + Profile(profile)), 0) << err;
    EXPECT_EQ(out, "CurrentLevel=1\n") << profile << ": the level played is stored there";
  }
  EXPECT_TRUE(IsEmpty(root / "data")) << "the player's default profile is untouched";
}

TEST_F(CommandRunTest, TheSeedChangesTheRunWhereverItStands) {
  std::string played[3];
  const std::string args[3] = {"autoplay --headless --seed 1 --profile " + Profile("a"),
                               "--seed 7 autoplay --headless --profile " + Profile("b"),
                               "autoplay --headless --seed 7 --profile " + Profile("c")};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Run(args[i]), 0) << err;
    played[i] = out.substr(0, out.find('\n'));  // the level's line: game time, frames, moves
  }
  EXPECT_NE(played[0], played[1]) << "another seed plays another game";
  EXPECT_EQ(played[1], played[2]) << "the same seed before or after the subcommand";
}

TEST_F(CommandRunTest, TheHeadlessGameAndPrefsUseTheNamedProfile) {
  ASSERT_EQ(Run("--headless --frames 30 --profile " + Profile("p")), 0) << err;
  EXPECT_TRUE(fs::exists(root / "p" / "prefs.sqlite"));
  EXPECT_EQ(Run("--profile " + Profile("p") + " prefs"), 0) << err;
  EXPECT_NE(out.find("EnableHaptic=1"), std::string::npos) << out;
  EXPECT_TRUE(IsEmpty(root / "data"));
}

TEST_F(CommandRunTest, WithoutAProfileThePlayersOwnFolderUnderTheDataDirectoryIsUsed) {
  ASSERT_EQ(Run("--headless --frames 5"), 0) << err;
  EXPECT_TRUE(fs::exists(root / "data" / "magbead" / "prefs.sqlite"));
  ASSERT_EQ(Run("prefs EnableHaptic"), 0) << err;
  EXPECT_EQ(out, "EnableHaptic=1\n");
  EXPECT_TRUE(IsEmpty(root / "cwd"));
}

TEST_F(CommandRunTest, AScreenshotLeavesThePlayersProfileAndTheCurrentFolderAlone) {
  const std::string png = (root / "shot.png").string();
  ASSERT_EQ(Run("screenshot " + png + " --frames 3 --size 96x208"), 0) << err;
  EXPECT_TRUE(fs::exists(png));
  EXPECT_TRUE(IsEmpty(root / "cwd")) << "no log, store or services file in the current folder";
  EXPECT_TRUE(IsEmpty(root / "data")) << "the player's profile is not made";
  EXPECT_TRUE(IsEmpty(root / "home"));
  EXPECT_TRUE(IsEmpty(root / "tmp")) << "the throwaway profile is removed";
  EXPECT_EQ(err, "");
}

TEST_F(CommandRunTest, AScreenshotWithAProfileRunsInIt) {
  ASSERT_EQ(Run("--profile " + Profile("p") + " screenshot " + (root / "shot.png").string() + " --frames 2 --size 96x208"),
            0)
      << err;
  EXPECT_TRUE(fs::exists(root / "p" / "prefs.sqlite"));
}

// A picture or a crowd larger than the machine's memory ended in an uncaught bad_alloc.
TEST_F(CommandRunTest, ARunThatNeedsMoreMemoryThanThereIsEndsWithASentence) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's runtime does not run under a memory limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  GTEST_SKIP() << "a sanitizer's runtime does not run under a memory limit";
#endif
#endif
  // A limit of address space that the run itself fits in. A picture too large for memory is
  // not tried here: its allocation fails inside Mesa, which on a loaded machine sometimes
  // deadlocks its own threads there instead of reporting it (seen once in a full ctest run).
  const std::pair<std::string, std::string> cases[] = {
      {"ulimit -v 800000", "autoplay --headless --beads 2000000000 --profile " + Profile("p")}};
  for (const auto& [limit, args] : cases) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args, limit), 1) << err;
    EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
    EXPECT_NE(err.find("Not enough memory for this run"), std::string::npos) << err;
  }
}

// With no log file the log writes its warnings on stderr, and the store's notice came twice.
TEST_F(CommandRunTest, AProfileThatCannotBeMadeIsToldOnce) {
  std::ofstream(root / "file") << "not a folder";
  ASSERT_EQ(Run("--headless --frames 5 --profile " + (root / "file" / "profile").string()), 0) << err;
  const std::string notice = "Cannot write the preference file";
  const std::size_t first = err.find(notice);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find(notice, first + 1), std::string::npos) << err;
}

// A budget that the user cut short fails every level; the closing sentence says so, instead of
// sending them to mend content that is fine.
TEST_F(CommandRunTest, CheckLevelsOnACutBudgetBlamesTheBudgetNotTheContent) {
  ASSERT_EQ(Run("check-levels --frame-budget 2 --jobs 2"), 1);
  const std::string last = err.substr(err.rfind('\n', err.size() - 2) + 1);
  EXPECT_NE(last.find("within --frame-budget 2"), std::string::npos) << last;
  EXPECT_NE(last.find("7200"), std::string::npos) << last;
  EXPECT_EQ(last.find("the content needs a fix"), std::string::npos) << last;
}

TEST_F(CommandRunTest, ARefusedOptionStopsBeforeAnythingRuns) {
  EXPECT_EQ(Run("--profile " + Profile("p") + " --frames 5 autoplay --headless"), 2);
  EXPECT_NE(err.find("autoplay does not take --frames"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(root / "p"));
}

}  // namespace
}  // namespace mb
