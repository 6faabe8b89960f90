#pragma once
// A whole game on virtual clocks for the tests of completion and rewards: the bundled
// content, the recording fakes, a store in memory and the scene that BuildGame makes, with
// shortcuts to bring a level to its end.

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
const GameContent& CompletionContent();

class CompletionFixture : public ::testing::Test {
 protected:
  CompletionFixture() : content(CompletionContent()) {}
  ~CompletionFixture() override;

  /// Builds the game, runs its first frame (the first level loads) and the hand-over.
  void Start(const GameOptions& options = {});
  /// Every bead counted home at once: the celebration shows, completion is one second away.
  void BringAllHome();
  /// BringAllHome and the second up to completion.
  void CompleteLevel();
  /// The gift meter's wait and animation, and a little more.
  void RunGiftMeter() { RunSeconds(2.1); }
  void RunSeconds(double seconds) { engine->RunFor(seconds); }
  void RunFrames(int count) { engine->RunFrames(count); }
  /// Taps the centre of the active object called `name` through the pointer.
  void Tap(const std::string& name);

  GameManager& Game() { return *world->gameManager; }
  bool IsShown(const Component* element) const;
  bool IsShown(const GameObject* object) const;
  int StoredInt(const std::string& key) const { return store.GetInt(key, -999); }
  int HostCalls(const std::string& name) { return fakes.host.GetLog().Count(name); }
  /// Every pack but pack 0 owned: completion then skips the gift meter.
  void OwnEveryPack();

  // Declared first so that they outlive the scene.
  GameContent content;
  FakeServices fakes;
  MemoryPrefStore store;
  ScriptedInput script;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWorld> world;
};

}  // namespace mb::test
