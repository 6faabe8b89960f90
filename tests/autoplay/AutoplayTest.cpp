// The autoplay player clears levels through the pointer alone, deterministically, and its
// command leaves the stored progress where a player's would be.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameSetup.h"
#include "app/PrefsCommand.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/CheckLevels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/OpenPrefStore.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

/// Frames the first level may take: about 20 s of play at 60 fps, with room to spare.
constexpr int kFirstLevelBudget = 2400;

const GameContent& Bundled() {
  static const GameContent content = [] {
    std::ostringstream err;
    std::optional<GameContent> loaded = LoadCheckedContent("", err);
    EXPECT_TRUE(loaded) << err.str();
    return loaded ? std::move(*loaded) : GameContent{};
  }();
  return content;
}

CheckSettings Budget(int frames, std::uint64_t seed = 1) {
  CheckSettings settings;
  settings.frameBudget = frames;
  settings.seed = seed;
  return settings;
}

TEST(AutoplayTest, ClearsTheFirstLevelWithinItsBudget) {
  const LevelCheck check = CheckLevel(Bundled(), LevelList::Standard, 0, Budget(kFirstLevelBudget));
  EXPECT_TRUE(check.cleared) << check.problem;
  EXPECT_EQ(check.beads, Bundled().levels[0].BallCount + 1);
  EXPECT_EQ(check.colors, 2);
  EXPECT_GT(check.moves, 0);
  EXPECT_LE(check.frames, kFirstLevelBudget);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameGame) {
  const LevelCheck a = CheckLevel(Bundled(), LevelList::Standard, 0, Budget(kFirstLevelBudget, 7));
  const LevelCheck b = CheckLevel(Bundled(), LevelList::Standard, 0, Budget(kFirstLevelBudget, 7));
  ASSERT_TRUE(a.cleared) << a.problem;
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.moves, b.moves);
}

// Skin beads are lifted by the same tube as standard beads: a skin level that the tube
// cannot lift is never cleared.
TEST(AutoplayTest, ClearsTheFirstSkinLevel) {
  const LevelCheck check = CheckLevel(Bundled(), LevelList::Skin, 0, Budget(kFirstLevelBudget));
  EXPECT_TRUE(check.cleared) << check.problem;
  EXPECT_EQ(check.colors, 2);
}

// With this seed the player once pushed a bead below the turntable of this level, where it
// stayed for good and the level never ended; now it is carried back and the level clears.
TEST(AutoplayTest, NoBeadIsLostBelowTheBoard) {
  const LevelCheck check = CheckLevel(Bundled(), LevelList::Skin, 39, Budget(7200, 4), 10);
  EXPECT_TRUE(check.cleared) << check.problem;
  EXPECT_EQ(check.lost, 0);
}

TEST(AutoplayTest, ALevelNotClearedInTimeIsNamed) {
  const LevelCheck check = CheckLevel(Bundled(), LevelList::Standard, 0, Budget(200));
  EXPECT_FALSE(check.cleared);
  EXPECT_NE(check.problem.find("200 frames"), std::string::npos) << check.problem;
  EXPECT_NE(check.problem.find("beads home"), std::string::npos) << check.problem;
}

// A run stopped mid-level (its window closed) sums up what was played of that level, not
// "0 s of game time (0 frames, 0 moves)".
TEST(AutoplayTest, ARunStoppedMidLevelSumsUpWhatWasPlayed) {
  MemoryPrefStore store;
  Engine engine;
  auto world = BuildGame(engine, Bundled(), store, Services{}, GameOptions{.screen = Screen{540, 1170}});
  Autoplayer player(*world, AutoplaySettings{.seed = 1});
  AutoplaySession session(*world, player, SessionSettings{.levels = 3, .frameBudget = kFirstLevelBudget});
  world->input.AddSource(session);
  constexpr int kFrames = 900;  // about half of the first level
  for (int frame = 0; frame < kFrames; ++frame) engine.Frame(engine.GetTargetFrameTime());
  world->input.RemoveSource(session);
  ASSERT_FALSE(session.IsOver());
  ASSERT_TRUE(session.GetOutcomes().empty()) << "the first level was cleared: stop it earlier";
  const std::vector<LevelOutcome> played = session.GetPlayed();
  ASSERT_EQ(played.size(), 1u);
  const LevelOutcome& level = played.front();
  EXPECT_FALSE(level.cleared);
  EXPECT_EQ(level.number, 1);
  EXPECT_GT(level.frames, kFrames / 2);
  EXPECT_LE(level.frames, kFrames);
  EXPECT_NEAR(level.seconds, level.frames / 60.0, 0.1);
  EXPECT_GT(level.moves, 0);
  const std::string summary = DescribeRun(played, 1.0);
  EXPECT_EQ(summary.rfind("0 levels complete in ", 0), 0u) << summary;
  EXPECT_NE(summary.find("(" + std::to_string(level.frames) + " frames, " + std::to_string(level.moves) + " moves)"),
            std::string::npos)
      << summary;
}

class AutoplayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/magbead-autoplay-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    profile = pattern;
  }
  void TearDown() override {
    Log::SetFile("");
    Log::SetStderrLevel(LogLevel::Warning);
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
  }
  std::string profile;
};

TEST_F(AutoplayCommandTest, ThreeLevelsLeaveTheStoredLevelAtThree) {
  AutoplayOptions options;
  options.run.profileDir = profile;
  options.levels = 3;
  options.headless = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunAutoplay(options, out, err), 0) << err.str();
  const std::string text = out.str();
  for (const char* line : {"level 1 complete in ", "level 2 complete in ", "level 3 complete in ",
                           "3 levels complete in "}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from:\n" << text;
  }
  EXPECT_NE(text.find("level 1 complete in "), std::string::npos) << text;
  EXPECT_NE(text.find(" s of game time ("), std::string::npos) << text;
  EXPECT_NE(text.find(" moves), "), std::string::npos) << text;
  EXPECT_NE(text.find(" s of wall time\n"), std::string::npos) << text;
  std::ostringstream prefsOut, prefsErr;
  EXPECT_EQ(RunPrefsCommand(profile, "CurrentLevel", prefsOut, prefsErr), 0) << prefsErr.str();
  EXPECT_EQ(prefsOut.str(), "CurrentLevel=3\n");
}

std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(AutoplayCommandTest, EachRunMarksItsStartAndPerBeadLinesNeedVerbose) {
  AutoplayOptions options;
  options.run.profileDir = profile;
  options.headless = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunAutoplay(options, out, err), 0) << err.str();
  options.run.verbose = true;
  ASSERT_EQ(RunAutoplay(options, out, err), 0) << err.str();
  Log::SetFile("");
  const std::string log = Read(LogFilePath(profile));
  const std::string marker = "===== magbead ";
  ASSERT_EQ(log.rfind(marker, 0), 0u) << "the log starts with a marker:\n" << log.substr(0, 200);
  EXPECT_EQ(Count(log, marker), 2u);
  EXPECT_NE(log.find(" UTC, profile " + profile + " ====="), std::string::npos) << log.substr(0, 200);
  const std::string verboseRun = log.substr(log.rfind(marker));
  const std::string quietRun = log.substr(0, log.rfind(marker));
  EXPECT_EQ(Count(quietRun, "11111111playBeadHome"), 0u);
  EXPECT_EQ(Count(quietRun, "haptics: light impact"), 1u) << "the tap on a color button, not the beads";
  EXPECT_NE(quietRun.find("11111111playLevelComplete"), std::string::npos) << "one-off lines stay";
  EXPECT_GT(Count(verboseRun, "11111111playBeadHome"), 10u);
  EXPECT_GT(Count(verboseRun, "haptics: light impact"), 10u);
}

TEST_F(AutoplayCommandTest, ALevelOutOfTimeFailsTheRunAndIsNamed) {
  AutoplayOptions options;
  options.run.profileDir = profile;
  options.levels = 2;
  options.headless = true;
  options.frameBudget = 300;
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplay(options, out, err), 1);
  EXPECT_NE(err.str().find("level 1 not cleared"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("0 levels complete"), std::string::npos) << out.str();
}

// A stored skin that cannot play the level (pack 11 has 4 objects, skin level 4 uses ids up
// to 5) once made every bead an object no compartment wanted; now the level plays in the
// standard colors and is cleared.
TEST_F(AutoplayCommandTest, AStoredSkinThatCannotPlayTheLevelStillLetsItBeCleared) {
  {
    std::unique_ptr<PrefStore> store = OpenPrefStore(profile);
    store->SetInt("SkinMode", 1);
    store->SetInt("CurrentSkinID", 11);
    store->SetInt("CurrentLevel", 3);
    store->SetString("NewUser", "true");
  }
  AutoplayOptions options;
  options.run.profileDir = profile;
  options.headless = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunAutoplay(options, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("level 4 complete in "), std::string::npos) << out.str();
}

// The player opens the skins panel once the balance covers the price, buys, closes the
// panel and clears the level in the pack it won.
TEST_F(AutoplayCommandTest, BuySkinsBuysAPackAndPlaysTheLevelInIt) {
  {
    std::unique_ptr<PrefStore> store = OpenPrefStore(profile);
    store->SetInt("EarnedCoins", 310);
    store->SetString("NewUser", "true");
  }
  AutoplayOptions options;
  options.run.profileDir = profile;
  options.levels = 1;
  options.headless = true;
  options.buySkins = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunAutoplay(options, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("level 1 complete in "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("1 skin pack bought"), std::string::npos) << out.str();
  std::unique_ptr<PrefStore> store = OpenPrefStore(profile);
  EXPECT_EQ(store->GetInt("RandomPurchaseCount"), 1);
  EXPECT_EQ(store->GetInt("SkinMode"), 1);
  const int pack = store->GetInt("CurrentSkinID");
  EXPECT_EQ(store->GetInt("SkinAcquired_" + std::to_string(pack)), 1);
  EXPECT_EQ(store->GetInt("CurrentLevel"), 1) << "the level after the purchase was cleared";
  EXPECT_EQ(store->GetInt("EarnedCoins"), 10 + 25) << "310 - 300 + the level's coins";
}

}  // namespace
}  // namespace mb
