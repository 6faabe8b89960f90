// On a touch screen the game's tube follows touches only: the built-in player must play
// there with a finger (the page on a phone), and clears the first level as it does with
// the mouse.

#include <gtest/gtest.h>

#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

TEST(TouchAutoplayTest, ThePlayerClearsTheFirstLevelByTouchOnATouchScreen) {
  Engine engine;
  MemoryPrefStore store;
  FakeServices fakes;
  std::unique_ptr<GameWorld> world = BuildGame(engine, test::CheckedBundledContent(), store, fakes.GetServices());
  world->input.SetTouchSupported(true);
  Autoplayer player(*world);
  AutoplaySession session(*world, player, SessionSettings{.levels = 1, .frameBudget = 2400});
  world->input.AddSource(session);
  for (int frame = 0; frame < 6000 && !session.IsOver(); ++frame) engine.Frame(engine.GetTargetFrameTime());
  world->input.RemoveSource(session);
  EXPECT_TRUE(session.Succeeded()) << session.GetFailure();
  EXPECT_GT(player.GetMoves(), 0);
  // Every stroke was a touch: the mouse button was never pressed.
  EXPECT_FALSE(world->input.GetMouseButton(0));
  EXPECT_EQ(store.GetInt(prefkeys::kCurrentLevel), 1);
}

}  // namespace
}  // namespace mb
