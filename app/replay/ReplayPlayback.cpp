#include "app/replay/ReplayPlayback.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>

#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowApp.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

/// The window's own events are not the recording's: only closing it counts.
bool WindowClosed() {
  bool closed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) closed = closed || event.type == SDL_QUIT;
  return closed;
}

/// A recorded resize resizes the replay's window too (in window units, which differ from the
/// drawable's pixels on a high-DPI screen), fitted to the display as the game's window is:
/// the picture then has the recorded screen's shape.
void FollowRecordedSize(GlWindow& window, const ReplayFrame& frame) {
  for (const InputEvent& event : frame.events) {
    if (event.type != InputEventType::ScreenResize || event.width <= 0 || event.height <= 0) continue;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window.GetNative(), &windowWidth, &windowHeight);
    window.ResizeToFit(WindowUnitsFor(event.width, windowWidth, window.GetDrawableWidth()),
                       WindowUnitsFor(event.height, windowHeight, window.GetDrawableHeight()));
  }
}

/// Waits out a recorded frame's time in short sleeps, watching for the window's close: a
/// recorded pause may last hours (a computer put to sleep), a forged one for ever, and a
/// sleep of more than 49 days has no Uint32 of milliseconds. False when the window closed.
bool WaitUntil(double end) {
  constexpr double kLongestSleep = 0.1;  ///< seconds
  for (double left = end - NowSeconds(); left > 0.002; left = end - NowSeconds()) {
    if (WindowClosed()) return false;
    SDL_Delay(static_cast<Uint32>(std::min(left - 0.001, kLongestSleep) * 1000));
  }
  return true;
}

bool SayClosed(std::ostream& err) {
  err << "The window was closed before the replay had finished.\n";
  return false;
}

}  // namespace

int WindowUnitsFor(int recorded, int windowUnits, int drawablePixels) {
  // A forged recording may ask for a million pixels, more than an int holds once multiplied.
  const std::int64_t units = std::int64_t{recorded} * windowUnits / std::max(drawablePixels, 1);
  return static_cast<int>(std::clamp<std::int64_t>(units, 1, std::numeric_limits<int>::max()));
}

void PlayFrame(GameWorld& world, const ReplayFrame& frame) {
  for (const InputEvent& event : frame.events) world.input.Push(event);
  world.engine.Frame(frame.seconds);
}

bool PlayInWindow(GameWorld& world, const Replay& replay, std::ostream& err) {
  WindowSettings ws;
  ws.title = "Magbead (replay)";
  ws.width = replay.start.width;
  ws.height = replay.start.height;
  // Opened as the game's window opens: no larger than the display; the game still plays
  // the recorded screen, drawn scaled into the window.
  ws.fitToDisplay = true;
  std::string error;
  auto window = GlWindow::Open(ws, error);
  if (!window) {
    err << error << " Use --headless to replay without a window.\n";
    return false;
  }
  Renderer renderer;
  if (!renderer.Init(window->GetShaderVersionLine(), error)) {
    err << "The renderer could not start: " << error << "\n";
    return false;
  }
  renderer.SetLibraries(&world.models, &world.icons);
  double next = NowSeconds();
  for (const ReplayFrame& frame : replay.frames) {
    if (WindowClosed()) return SayClosed(err);
    FollowRecordedSize(*window, frame);
    PlayFrame(world, frame);
    // The game lays out its UI for the recorded screen: the scene is laid out at that size
    // and drawn scaled into the window, whatever size the window has (yet, or at all on a
    // smaller display).
    renderer.DrawScaled(world.engine.GetScene(), world.input.GetScreenWidth(), world.input.GetScreenHeight(),
                        window->GetDrawableWidth(), window->GetDrawableHeight());
    window->Swap();
    next += frame.seconds;
    if (!WaitUntil(next)) return SayClosed(err);
  }
  return true;
}

}  // namespace mb
