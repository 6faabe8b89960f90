#pragma once
// The autoplay run in a window: the game drawn as it is played, at the game's own pace.

#include <iosfwd>

#include "app/RunOptions.h"

namespace mb {

class AutoplaySession;
class Engine;
class GameWorld;

/// Opens a window at the run's size, tells the game the screen's size and runs the window's
/// loop until the session is over or the window closes, drawing `world`'s models as the game
/// does; the log gets the frame times. Returns non-zero, with a sentence on
/// `err`, when no window can be opened.
int RunWindowSession(Engine& engine, GameWorld& world, AutoplaySession& session, const RunOptions& run,
                     std::ostream& err);

}  // namespace mb
