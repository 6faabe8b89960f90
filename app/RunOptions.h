#pragma once
// What the command line chose for a run of the game.

#include <cstdint>
#include <string>

namespace mb {

struct RunOptions {
  std::string profileDir;    ///< empty: the user's data directory
  std::string contentDir;    ///< empty: the bundled content
  std::uint64_t seed = 1;    ///< the random source's seed
  int frames = 600;          ///< headless: frames to run (10 s at 60 fps)
  int width = 540;           ///< window or screen size in pixels
  int height = 1170;
  bool verbose = false;      ///< per-bead lines in the log
  int beads = 0;             ///< beads of every level (0: as the content says), see RescaleLevels
  std::string recordFile;    ///< records the run into this file when set (see ReplayRecorder)
};

/// Runs the game without a window for `options.frames` frames on virtual clocks.
int RunHeadless(const RunOptions& options);

}  // namespace mb
