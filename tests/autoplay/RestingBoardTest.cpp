// A board left alone falls asleep in the game itself: the level played by the built-in player
// for a moment, the finger lifted, a minute of rest, then every bead on the board sleeps.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/GameSetup.h"
#include "app/autoplay/GameBench.h"

namespace mb {
namespace {

const GameContent& Bundled() {
  static const GameContent content = [] {
    std::ostringstream err;
    std::optional<GameContent> loaded = LoadCheckedContent("", err);
    EXPECT_TRUE(loaded) << err.str();
    return loaded ? std::move(*loaded) : GameContent{};
  }();
  return content;
}

// Sphere beads jittered above Bullet's own sleeping speeds at g = -100; box beads stayed awake
// against the tube, a kinematic body that never slept.
TEST(RestingBoardTest, EveryBeadOnTheBoardSleepsAfterAMinuteOfRest) {
  for (const bool sphere : {false, true}) {
    SCOPED_TRACE(sphere ? "sphere beads" : "box beads");
    BenchSettings settings;
    settings.frames = 60;
    settings.sphereLevel = sphere;
    const BenchResult result = RunGameBench(Bundled(), settings);
    EXPECT_EQ(result.settledBodies, 101);
    EXPECT_EQ(result.settledAwake - result.settledFallen, 0);
  }
}

}  // namespace
}  // namespace mb
