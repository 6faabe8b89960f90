#pragma once
// The autoplay run in a window: the game drawn as it is played, at the game's own pace.

#include <functional>
#include <iosfwd>
#include <string>

#include "app/RunOptions.h"

namespace mb {

class AutoplaySession;
class Engine;
class GameWorld;

/// Opens a window at the run's size, tells the game the screen's size and runs the window's
/// loop until the session is over or the window closes, drawing `world`'s models as the game
/// does; the log gets the frame times. While the loop runs, `levelFrameTimes` gives the work
/// percentiles of the frames since it was last called ("; work p50 4.1 ms, p95 7.9 ms"), for
/// the line of each level: a long session shows there whether its frames grow slower.
/// Returns non-zero, with a sentence on `err`, when no window can be opened.
int RunWindowSession(Engine& engine, GameWorld& world, AutoplaySession& session, const RunOptions& run,
                     std::function<std::string()>& levelFrameTimes, std::ostream& err);

}  // namespace mb
