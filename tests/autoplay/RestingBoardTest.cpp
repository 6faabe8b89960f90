// A board left alone falls asleep in the game itself: the level played by the built-in player
// for a moment, the finger lifted, a minute of rest, then every bead on the board sleeps.

#include <gtest/gtest.h>

#include "app/autoplay/GameBench.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

// Sphere beads jitter above Bullet's own sleeping speeds at g = -100: with those, a third of a
// resting sphere board never slept.
TEST(RestingBoardTest, EveryBeadOnTheBoardSleepsAfterAMinuteOfRest) {
  for (const bool sphere : {false, true}) {
    SCOPED_TRACE(sphere ? "sphere beads" : "box beads");
    BenchSettings settings;
    settings.frames = 60;
    settings.sphereLevel = sphere;
    const BenchResult result = RunGameBench(test::CheckedBundledContent(), settings);
    EXPECT_EQ(result.settledBodies, 101);
    EXPECT_EQ(result.settledAwake - result.settledFallen, 0);
  }
}

}  // namespace
}  // namespace mb
