/*
 * Builds one whole game on first use and hands out its manager, so state left by one fuzz input
 * carries over to the next.
 */
#include "fuzz/FuzzAdGame.h"

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"

namespace mb::fuzz {
namespace {

struct Game {
  FakeServices fakes;
  MemoryPrefStore store;
  ContentLoadResult content = LoadAndCheckContent(BundledContentTexts());
  Engine engine;
  std::unique_ptr<GameWorld> world;

  Game() {
    // Problems in the bundled content end the process here, before a world is built on it.
    if (!content.problems.empty()) std::abort();
    world = BuildGame(engine, content.content, store, fakes.GetServices());
    engine.RunFrames(1);
  }
};

}  // namespace

GameManager& AdGame() {
  static Game* game = new Game();  // lives until the process ends, as the game does
  return *game->world->gameManager;
}

}  // namespace mb::fuzz
