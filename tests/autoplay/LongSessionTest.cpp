// A long session stays as light at its tenth level as at its second: the built-in player
// plays level after level through the game's own loading and completion (the way on, the
// bonus levels, skin packs bought on the way), and what the scene holds besides the beads of
// the level in play and the tube's look does not grow from one level to the next; nor does
// what the session writes beside the progress.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/board/BallController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"
#include "src/services/desktop/DesktopServices.h"
#include "src/services/testing/FakeServices.h"
#include "tests/services/ProfileDir.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

int SubtreeSize(const Transform& t) {
  int size = 1;
  for (const Transform* child : t.GetChildren()) size += SubtreeSize(*child);
  return size;
}

/// The scene's objects besides the beads of the level in play and the tubes, with their
/// parts: a skin level's beads and the object its tube shows come and go with the level.
int ObjectsBesidesBeadsAndTubes(Engine& engine, const GameManager& game) {
  int level = 0;
  for (const BallController* ball : game.balls) level += SubtreeSize(ball->GetTransform());
  for (const MagTubeController* tube : game.magTubes) level += SubtreeSize(tube->GetTransform());
  return static_cast<int>(engine.GetScene().GetObjectCount()) - level;
}

/// `player` plays `levels` levels, and `atLevelEnd` is called at each completion.
bool PlayLevels(Engine& engine, GameWorld& world, Autoplayer& player, int levels,
                const std::function<void()>& atLevelEnd, std::string& failure) {
  AutoplaySession session(world, player, SessionSettings{.levels = levels, .frameBudget = 9000});
  session.SetReporter([&](const LevelOutcome&) { atLevelEnd(); });
  world.input.AddSource(session);
  for (long frame = 0; frame < 12000L * levels && !session.IsOver(); ++frame) {
    engine.Frame(engine.GetTargetFrameTime());
  }
  world.input.RemoveSource(session);
  failure = session.GetFailure();
  return session.Succeeded();
}

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// The desktop stand-ins record every level's analytics: a few kilobytes a level, for good.
// Like the game's log the file is moved aside when full, keeping one old file, and no line
// is cut on the way.
TEST(LongSessionTest, TheAnalyticsRecordStaysBoundedLevelAfterLevel) {
  constexpr std::size_t kRotateAt = 4096;
  constexpr std::uintmax_t kLongestLine = 1024;
  testing::ProfileDir profile;
  Engine engine;
  MemoryPrefStore store;
  DesktopServices desktop(engine, profile.Path(), kRotateAt);
  std::unique_ptr<GameWorld> world = BuildGame(engine, test::CheckedBundledContent(), store, desktop.GetServices());
  const std::string path = DesktopServices::AnalyticsPath(profile.Path());
  std::vector<std::uintmax_t> sizes;
  std::string failure;
  Autoplayer player(*world);
  ASSERT_TRUE(PlayLevels(engine, *world, player, 8, [&] { sizes.push_back(SizeOf(path)); }, failure)) << failure;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_LT(sizes[i], kRotateAt + kLongestLine) << "after level " << i + 1;
  }
  EXPECT_LT(SizeOf(OldFilePath(path)), kRotateAt + kLongestLine);
  int lines = 0;
  for (const std::string& name : {std::string("analytics.jsonl"), std::string("analytics.jsonl.1")}) {
    for (const std::string& line : profile.ReadLines(name)) {
      EXPECT_TRUE(nlohmann::json::accept(line)) << name << ": " << line;
      ++lines;
    }
  }
  EXPECT_GT(lines, 20) << "both files hold the latest lines";
}

struct Session {
  bool buySkins;
  int levels;
  int coins;  ///< at the start: enough for several packs when buying
};

TEST(LongSessionTest, TheSceneHoldsNoMoreObjectsAtEachLevelsEnd) {
  for (const Session& s : {Session{false, 9, 0}, Session{true, 9, 5000}}) {
    SCOPED_TRACE(s.buySkins ? "buying skin packs" : "in colors");
    Engine engine;
    MemoryPrefStore store;
    store.SetInt(prefkeys::kEarnedCoins, s.coins);
    FakeServices fakes;
    std::unique_ptr<GameWorld> world = BuildGame(engine, test::CheckedBundledContent(), store, fakes.GetServices());
    Autoplayer player(*world, AutoplaySettings{.buySkins = s.buySkins});
    std::vector<int> counts;
    std::string failure;
    ASSERT_TRUE(PlayLevels(engine, *world, player, s.levels,
                           [&] { counts.push_back(ObjectsBesidesBeadsAndTubes(engine, *world->gameManager)); },
                           failure))
        << failure;
    if (s.buySkins) {
      EXPECT_GT(player.GetSkinsBought(), 0) << "a pack was bought on the way";
    }
    ASSERT_EQ(static_cast<int>(counts.size()), s.levels);
    // The first level's end has no level left behind yet; from the second on it is the same.
    for (std::size_t i = 2; i < counts.size(); ++i) {
      EXPECT_EQ(counts[i], counts[1]) << "after level " << i + 1 << " of the session";
    }
  }
}

}  // namespace
}  // namespace mb
