#pragma once
// A whole game on virtual clocks for tests: the bundled content (or a changed copy), the
// recording fakes and a store in memory, the scene that BuildGame makes. Restart() plays
// the part of closing and reopening the game: a new engine and scene, the same store.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/game/Content.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"

namespace mb::test {

/// The bundled content, loaded and checked once.
const GameContent& BundledGameContent();

class StartupFixture : public ::testing::Test {
 protected:
  StartupFixture() : content(BundledGameContent()) {}

  /// Builds the game (its at-creation steps run); no frame yet.
  void Build(const GameOptions& options = {});
  /// Builds the game and runs its first frame: start-up and the first level load.
  void Start(const GameOptions& options = {});
  /// Closes the game and starts it again on the same store.
  void Restart(const GameOptions& options = {});
  void RunFrames(int count) { engine->RunFrames(count); }
  void RunSeconds(double seconds) { engine->RunFor(seconds); }
  /// Taps the centre of the active object called `name` through the pointer (two frames).
  void Tap(const std::string& name);

  GameManager& Game() { return *world->gameManager; }
  GameObject* Find(const std::string& name) const;
  /// The active button layout panel, or null when none is shown.
  GameObject* ShownLayoutPanel();
  const UIButtonConfig& CurrentLayout();
  int StoredInt(const std::string& key) const { return store.GetInt(key, -999); }

  // Declared first so that they outlive the scene.
  GameContent content;
  FakeServices fakes;
  MemoryPrefStore store;
  ScriptedInput script;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWorld> world;
};

}  // namespace mb::test
