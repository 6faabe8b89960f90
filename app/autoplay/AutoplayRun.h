#pragma once
// `magbead autoplay`: the built-in player plays levels from the stored progress, headless
// (virtual clocks, as fast as the machine runs) or in a window (at the game's pace, a demo).

#include <iosfwd>

#include "app/RunOptions.h"
#include "app/autoplay/AutoplaySession.h"

namespace mb {

struct AutoplayOptions {
  RunOptions run;              ///< profile, content, seed, screen size
  int levels = 1;
  bool headless = false;
  int frameBudget = 7200;      ///< frames a level may take (2 minutes at 60 fps)
  bool buySkins = false;       ///< buy a random skin pack whenever the balance covers it
};

/// Prints one line per level and a summary to `out`; returns 0 when every level was
/// cleared, otherwise a sentence on `err` that names the level, and 1.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

/// The summary line: "3 levels complete in 64.2 s of game time (3852 frames, 31 moves), 0.8 s of
/// wall time": game time is what the levels took on the game's clock, wall time what the run
/// took on the machine's.
std::string DescribeRun(const std::vector<LevelOutcome>& outcomes, double wallSeconds);

}  // namespace mb
