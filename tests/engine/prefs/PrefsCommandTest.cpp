// `magbead prefs`: KEY=VALUE lines from the profile's store, read without changing anything.

#include <gtest/gtest.h>

#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/prefs/OpenPrefStore.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace mb {
namespace {

class PrefsCommandTest : public testing::Test {
 protected:
  // Fills the profile through the ordinary store, whose handle goes out of scope here, before the
  // command opens the same profile. The keys are set out of alphabetical order, so sorted output
  // cannot come from insertion order.
  void SetUp() override {
    auto store = OpenPrefStore(profile);
    store->SetInt("level", 12);
    // The value holds one real tab and one backslash.
    store->SetString("skin", "neon\ttube\\2");
    store->SetFloat("volume", 0.8f);
    store->SetInt("coins", 340);
  }

  int Run(const std::string& key) { return RunPrefsCommand(profile, key, out, err); }

  test::TempDir dir;
  std::string profile = dir / "profile";
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(PrefsCommandTest, PrintsEveryEntrySortedOnePerLine) {
  EXPECT_EQ(Run(""), 0);
  // The tab is printed as a backslash and a t, and the single backslash is doubled, so a value
  // cannot break the rule of one entry per line.
  EXPECT_EQ(out.str(), "coins=340\nlevel=12\nskin=neon\\ttube\\\\2\nvolume=0.8\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommandTest, PrintsOneKey) {
  EXPECT_EQ(Run("level"), 0);
  EXPECT_EQ(out.str(), "level=12\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(PrefsCommandTest, AMissingKeyIsOneSentenceOnStderrAndStatusOne) {
  EXPECT_EQ(Run("gems"), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("\"gems\""), std::string::npos) << err.str();
  EXPECT_EQ(err.str().back(), '\n');
  // The first newline is also the last character, so the message is exactly one line.
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
}

TEST_F(PrefsCommandTest, LeavesTheFileAsItWas) {
  // The raw bytes are compared, not the values, so even a rewrite that kept every entry but
  // changed the file would show. Both a successful run and a failing lookup are covered.
  const std::string before = test::ReadFile(profile + "/prefs.sqlite");
  Run("");
  Run("missing");
  EXPECT_EQ(test::ReadFile(profile + "/prefs.sqlite"), before);
  // List gives direct entries only, so this shows that nothing was made beside the profile folder.
  EXPECT_EQ(dir.List(), std::vector<std::string>{"profile"});
}

TEST(PrefsCommandFreshProfile, PrintsNothingAndCreatesNothing) {
  test::TempDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir / "never-played", "", out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(dir.List().empty());

  // Both calls share the streams. `err` was still empty after the first, so the key found in it
  // comes from this lookup.
  EXPECT_EQ(RunPrefsCommand(dir / "never-played", "level", out, err), 1);
  EXPECT_NE(err.str().find("\"level\""), std::string::npos) << err.str();
  EXPECT_TRUE(dir.List().empty());
}

// A file of zero bytes counts as a store without entries: status 0 and no output. It must stay at
// zero bytes, so reading may not write a database header or a table into it.
TEST(PrefsCommandEmptyFile, PrintsNothingAndLeavesItEmpty) {
  test::TempDir dir;
  test::WriteFile(dir / "prefs.sqlite", "");
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir.Path(), "", out, err), 0);
  EXPECT_EQ(out.str() + err.str(), "");
  EXPECT_EQ(test::ReadFile(dir / "prefs.sqlite"), "");
}

TEST(PrefsCommandDamagedFile, SaysSoAndLeavesTheFileInPlace) {
  test::TempDir dir;
  test::WriteFile(dir / "prefs.sqlite", "not a store");
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand(dir.Path(), "", out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(dir / "prefs.sqlite"), std::string::npos) << err.str();
  // The damaged file keeps its name and gets no neighbour, so it was neither moved aside nor
  // backed up.
  EXPECT_EQ(dir.List(), std::vector<std::string>{"prefs.sqlite"});
  EXPECT_EQ(test::ReadFile(dir / "prefs.sqlite"), "not a store");
}

}  // namespace
}  // namespace mb
