/*
 * Plays an autoplay session in a real window. It opens the window, starts a renderer with that
 * window's shader version line, and hands both to a window app whose loop runs until the session
 * or the window ends. A window or renderer that cannot start ends the run at once with status 1
 * and a sentence on `err`.
 */
#include "app/autoplay/AutoplayWindow.h"

#include <ostream>
#include <string>

#include "app/PhysicsTimer.h"
#include "app/autoplay/AutoplaySession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowApp.h"
#include "src/game/GameScene.h"

namespace mb {

int RunWindowSession(Engine& engine, GameWorld& world, AutoplaySession& session, const RunOptions& run,
                     std::function<std::string()>& levelFrameTimes, std::ostream& err) {
  WindowSettings ws;
  ws.title = "Magbead (autoplay)";
  ws.width = run.width;
  ws.height = run.height;
  ws.fitToDisplay = true;  // the game follows the window's size from its first frame on
  std::string error;
  auto window = GlWindow::Open(ws, error);
  if (!window) {
    err << error << " Use --headless to let the player play without a window.\n";
    return 1;
  }
  Renderer renderer;
  if (!renderer.Init(window->GetShaderVersionLine(), error)) {
    err << "The renderer could not start: " << error << "\n";
    return 1;
  }
  renderer.SetLibraries(&world.models, &world.icons);  // skin models and icons, as in the game
  PhysicsTimer physics(engine, world);
  WindowApp app(engine, *window, renderer);
  app.SetQuitHandler([] { Log::Info("autoplay window closed"); });
  app.SetPhysicsClock([&physics] { return physics.GetSeconds(); });
  FrameHistogram untilLastCall;
  levelFrameTimes = [&app, &untilLastCall] {
    const FrameHistogram& whole = app.GetFrameTimes().work;
    // The app's histogram keeps growing, so subtracting the snapshot of the last call leaves just
    // the frames since then; the first call subtracts an empty one.
    const FrameHistogram level = whole.Since(untilLastCall);
    untilLastCall = whole;
    return "; work p50 " + PercentileText(level, 0.5) + ", p95 " + PercentileText(level, 0.95);
  };
  const int status = app.Run();
  // The closure refers to `app` and `untilLastCall`, locals of this function, so the caller must
  // not keep it after the return.
  levelFrameTimes = nullptr;
  Log::Info(DescribeFrameTimes(app.GetFrameTimes(), engine.GetTargetFrameTime() * 1000));
  if (!session.IsOver()) err << "The window was closed before the player had finished.\n";
  return status;
}

}  // namespace mb
