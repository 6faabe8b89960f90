#include "app/replay/ReplayPlayback.h"

#include <SDL2/SDL.h>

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

void WaitUntil(double end) {
  for (double left = end - NowSeconds(); left > 0.002; left = end - NowSeconds()) {
    SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
  }
}

}  // namespace

void PlayFrame(GameWorld& world, const ReplayFrame& frame) {
  for (const InputEvent& event : frame.events) world.input.Push(event);
  world.engine.Frame(frame.seconds);
}

bool PlayInWindow(GameWorld& world, const Replay& replay, std::ostream& err) {
  WindowSettings ws;
  ws.title = "Magbead (replay)";
  ws.width = replay.start.width;
  ws.height = replay.start.height;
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
    if (WindowClosed()) {
      err << "The window was closed before the replay had finished.\n";
      return false;
    }
    PlayFrame(world, frame);
    renderer.Draw(world.engine.GetScene(), window->GetDrawableWidth(), window->GetDrawableHeight());
    window->Swap();
    next += frame.seconds;
    WaitUntil(next);
  }
  return true;
}

}  // namespace mb
