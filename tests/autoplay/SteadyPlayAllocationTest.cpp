// Steady play touches no heap: the built-in player plays a level of 101 beads (box beads, and
// sphere beads) as `magbead bench` does, and no frame of play allocates (beads pulled, carried
// and brought home, buttons tapped, piles reaching new peaks of contacts). This binary counts
// every allocation.

#include <gtest/gtest.h>

#include "app/autoplay/GameBench.h"
#include "engine/core/AllocationCount.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

TEST(SteadyPlayAllocationTest, NoFrameOfPlayAllocates) {
  if (!CountsCAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  for (const bool sphere : {false, true}) {
    SCOPED_TRACE(sphere ? "sphere beads" : "box beads");
    BenchSettings settings;
    settings.sphereLevel = sphere;
    settings.settleSeconds = 0;
    const BenchResult result = RunGameBench(test::CheckedBundledContent(), settings);
    EXPECT_EQ(result.framesWithAllocations, 0) << result.allocationsPerFrame * result.framesMeasured
                                                << " allocations";
    EXPECT_GT(result.moves, 2) << "the player played";
  }
}

}  // namespace
}  // namespace mb
