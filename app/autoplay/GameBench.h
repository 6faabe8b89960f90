#pragma once
// `magbead bench`: what a frame of the whole game costs (logic and physics) while the autoplay
// player plays a level of N beads, beside raw Bullet stepping the same bodies in the same run;
// the time to load a level (placing every bead); and heap allocations per frame of play.

#include <cstdint>
#include <iosfwd>

#include "src/game/Content.h"

namespace mb {

struct BenchSettings {
  int beads = 101;         ///< beads of the level played (a level of the content, rescaled)
  int frames = 600;        ///< frames measured, after the level has been handed over
  std::uint64_t seed = 1;
};

struct BenchResult {
  int beads = 0;
  int rawBodies = 0;        ///< bodies in the raw Bullet world (beads, board, tube)
  double loadMs = 0;        ///< one LoadLevel: board, tube and every bead placed
  double frameMs = 0;       ///< median game frame that ran a physics step
  double frameP95Ms = 0;
  double anyFrameMs = 0;    ///< median over every frame (some run no physics step)
  double rawStepMs = 0;     ///< median raw Bullet step of the same bodies
  double rawP95Ms = 0;
  double allocationsPerFrame = 0;
  int framesWithAllocations = 0;
  int framesMeasured = 0;
  int beadsHome = 0;        ///< at the end, to show that play went on
  int moves = 0;
  double Ratio() const { return rawStepMs > 0 ? frameMs / rawStepMs : 0; }
};

/// Plays and measures; `content` must have passed the content check.
BenchResult RunGameBench(const GameContent& content, const BenchSettings& settings);

/// Prints the figures; 0 unless the content cannot be loaded.
int RunBenchCommand(const BenchSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace mb
