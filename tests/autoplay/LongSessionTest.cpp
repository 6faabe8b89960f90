// A long session stays as light at its tenth level as at its second: the built-in player
// plays level after level through the game's own loading and completion (the way on, the
// bonus levels, skin packs bought on the way), and what the scene holds besides the beads of
// the level in play and the tube's look does not grow from one level to the next.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/board/BallController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"
#include "src/services/testing/FakeServices.h"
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
    AutoplaySession session(*world, player, SessionSettings{.levels = s.levels, .frameBudget = 9000});
    std::vector<int> counts;
    session.SetReporter([&](const LevelOutcome&) { counts.push_back(ObjectsBesidesBeadsAndTubes(engine, *world->gameManager)); });
    world->input.AddSource(session);
    for (long frame = 0; frame < 12000L * s.levels && !session.IsOver(); ++frame) {
      engine.Frame(engine.GetTargetFrameTime());
    }
    world->input.RemoveSource(session);
    ASSERT_TRUE(session.Succeeded()) << session.GetFailure();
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
