#pragma once
// Plays a recording's frames into a game built from the recording's start.

#include <iosfwd>

#include "app/replay/ReplayFile.h"

namespace mb {

class GameWorld;

/// The window size, in window units, that shows `recorded` pixels of the drawable (a high-DPI
/// screen has more pixels than units); at least 1, at most the largest int.
int WindowUnitsFor(int recorded, int windowUnits, int drawablePixels);

/// Queues the frame's events, as they were queued when it was recorded, and runs the frame
/// for its recorded seconds.
void PlayFrame(GameWorld& world, const ReplayFrame& frame);

/// Every frame in a window of the recorded size, at the recorded pace. False, with a
/// sentence on `err`, when no window opens or it is closed before the end.
bool PlayInWindow(GameWorld& world, const Replay& replay, std::ostream& err);

}  // namespace mb
