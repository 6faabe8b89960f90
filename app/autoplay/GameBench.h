#pragma once
// `magbead bench`: what a frame of the whole game costs (logic and physics) while the autoplay
// player plays a level of N beads, beside raw Bullet stepping the same bodies in the same run;
// the same once the board has rested for a minute; the time to load a level (placing every
// bead and making its body); heap allocations per frame of play; and the frames of play drawn
// as the window draws them.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/autoplay/DrawingBench.h"
#include "src/game/Content.h"

namespace mb {

struct BenchSettings {
  int beads = 101;         ///< beads of the level played (a level of the content, rescaled)
  int frames = 600;        ///< frames measured, after the level has been handed over
  std::uint64_t seed = 1;
  bool sphereLevel = false;  ///< the first sphere-bead level instead of the first box-bead one
  int settleSeconds = 60;    ///< of rest (no player) before the settled board is measured
  int drawFrames = 0;        ///< frames of play then drawn at the phone size (DrawingBench.h); 0: none
  int drawWidth = 540, drawHeight = 1170;  ///< the picture's size
  int repeatedLoads = 0;     ///< level loads timed after the first, each after a second of play
};

struct BenchResult {
  int level = 0;            ///< index in the standard list
  std::string shape;        ///< of its beads
  int beads = 0;
  int rawBodies = 0;        ///< bodies in the raw Bullet world (beads, board, tube)
  double loadMs = 0;        ///< one LoadLevel and the bodies it makes: board, tube, every bead
  int repeatedLoads = 0;
  double repeatedLoadMs = 0;  ///< median of those loads
  double repeatedLoadMinMs = 0, repeatedLoadMaxMs = 0;
  double frameMs = 0;       ///< median game frame that ran a physics step
  double frameP95Ms = 0;
  double anyFrameMs = 0;    ///< median over every frame (some run no physics step)
  double rawStepMs = 0;     ///< median raw Bullet step of the same bodies
  double rawP95Ms = 0;
  /// Median over the frames with a step of that frame's game time over the raw step taken
  /// right after it: both sides of a pair see the same load of the machine and the same
  /// moment of play, so a slow stretch of either does not move the figure.
  double pairedRatio = 0;
  double freshRawStepMs = 0;  ///< median step of a raw copy made after the warm-up
  double gameBulletMs = 0;  ///< median of the Bullet part of those game frames' steps
  double restOfFrameMs = 0;  ///< median over frames of each frame less its own Bullet step: steadier than a difference of medians
  /// Medians over those steps: dynamic bodies Bullet moved, and of them those resting (below
  /// the sleep speeds for 2 s or more) that others in their island keep awake.
  double awakeBodies = 0, restingAwakeBodies = 0;
  double allocationsPerFrame = 0;
  int framesWithAllocations = 0;
  int framesMeasured = 0;
  int beadsHome = 0;        ///< at the end, to show that play went on
  int moves = 0;
  int settledAwake = 0;     ///< beads still awake after the rest
  int settledBodies = 0;    ///< beads
  int settledFallen = 0;    ///< of the awake ones, those fallen off the board (falling for good)
  double settledFrameMs = 0;  ///< median game frame with a physics step on the rested board
  double settledRawMs = 0;    ///< median raw step of the same
  int settledCarriedBack = 0; ///< beads fallen off the board during the rest and carried back onto it
  DrawingFigures drawing;     ///< after the frames of play, before the rest
  double Ratio() const { return rawStepMs > 0 ? frameMs / rawStepMs : 0; }
};

/// Plays and measures; `content` must have passed the content check.
BenchResult RunGameBench(const GameContent& content, const BenchSettings& settings);

/// The figures of one run, each with its goal.
void PrintBenchResult(const BenchResult& result, std::ostream& out);
/// Plays the first box-bead level, then the first sphere-bead level, and prints the figures
/// of both; 0 unless the content cannot be loaded.
int RunBenchCommand(const BenchSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace mb
