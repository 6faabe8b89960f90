#pragma once
// The six-compartment board of the bundled content drawn offscreen on a phone, for the tests
// that look at what lies on its floors: a level on it played with any six colors, its beads
// poured and at rest, and a picture of the scene as the renderer draws it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Offscreen.h"
#include "src/game/GameScene.h"
#include "src/game/GameTypes.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/BundledContent.h"

namespace mb::test {

class SixColorBoardPicture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 1170;
  static constexpr int kSixColorLevel = 18;  ///< stored index of a level on the six-compartment board

  /// The level played with `colors` (no first-time guide), its beads poured and at rest.
  void Open(const std::vector<BallColor>& colors) {
    world.reset();
    engine = std::make_unique<Engine>();
    content.levels.at(kSixColorLevel).colorsInLevel = colors;
    store.SetInt("CurrentLevel", kSixColorLevel);
    store.SetString("NewUser", "true");
    world = BuildGame(*engine, content, store, fakes.GetServices(), GameOptions{.screen = Screen{kWidth, kHeight}});
    engine->RunFrames(150);
  }
  /// The scene as the player sees it; none (the reason in `skipped`) without a renderer.
  std::optional<PixelImage> Draw() {
    RendererSettings settings;
    settings.models = &world->models;
    settings.icons = &world->icons;
    return RenderOffscreen(engine->GetScene(), kWidth, kHeight, skipped, settings);
  }

  GameContent content{CheckedBundledContent()};
  FakeServices fakes;
  MemoryPrefStore store;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWorld> world;
  std::string skipped;
};

}  // namespace mb::test
