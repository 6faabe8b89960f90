#pragma once
// A whole game for the tests of the ad and reward flows: the bundled content, the recording
// fakes, a store in memory and the scene that BuildGame makes, on virtual clocks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/BundledContent.h"

namespace mb::test {

class GameTestWorld : public ::testing::Test {
 protected:
  /// Builds the game and runs its first frame (start-up and the first level load).
  void Start() {
    engine = std::make_unique<Engine>();
    world = BuildGame(*engine, CheckedBundledContent(), store, fakes.GetServices());
    engine->RunFrames(1);
  }
  void RunFrames(int count) { engine->RunFrames(count); }
  void RunSeconds(double seconds) { engine->RunFor(seconds); }

  GameManager& Game() { return *world->gameManager; }
  GameObject* Find(const std::string& name) const {
    return engine->GetScene().FindIncludingInactive(name);
  }
  /// The stored value of `key`; a key never written fails the test, so that a check for 0
  /// cannot pass because the game forgot to save.
  int StoredInt(const std::string& key) const {
    if (!store.HasKey(key)) ADD_FAILURE() << "nothing stored under \"" << key << "\"";
    return store.GetInt(key, 0);
  }
  /// How many times the host was asked for `name` (e.g. "ReportLevelStart": level loads).
  int HostCount(const std::string& name) { return fakes.host.GetLog().Count(name); }
  /// How many times the host opened `placement`.
  int OpenedCount(const std::string& placement) {
    int n = 0;
    for (const RecordedCall& call : fakes.host.GetLog().GetCalls()) {
      if (call.name == "OpenPlacementAd" && !call.args.empty() && call.args[0] == placement) ++n;
    }
    return n;
  }

  // Declared first so that they outlive the scene.
  FakeServices fakes;
  MemoryPrefStore store;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWorld> world;
};

}  // namespace mb::test
