#pragma once
// `magbead` with a window: the game drawn with OpenGL, played with the mouse or a touch
// screen.

#include "app/RunOptions.h"

namespace mb {

/// Opens the window at options.width x options.height and runs until it closes; returns the
/// exit status (non-zero, with a sentence on stderr, when no window can be opened).
int RunWindow(const RunOptions& options);

}  // namespace mb
