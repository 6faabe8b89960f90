#pragma once
// Turns SDL2 events into the engine's raw input events and the window's own requests.
// Positions become screen pixels with a bottom-left origin; mouse events that SDL makes up
// from touches (and touches made up from the mouse) are dropped so each contact counts once.

#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace mb {

/// What the window layer itself must do after a batch of events.
struct WindowRequests {
  bool quit = false;              ///< the window was closed
  bool toggleFullscreen = false;  ///< F11
  bool resized = false;           ///< the drawable size changed
};

/// Sizes that map SDL's coordinates to drawable pixels.
struct PointerSpace {
  int windowWidth = 1, windowHeight = 1;      ///< SDL window units (mouse coordinates)
  int drawableWidth = 1, drawableHeight = 1;  ///< pixels
};

/// Appends the input events that `event` means to `out` and notes window requests.
void TranslateSdlEvent(const SDL_Event& event, const PointerSpace& space,
                       std::vector<InputEvent>& out, WindowRequests& requests);

}  // namespace mb
