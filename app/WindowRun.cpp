#include "app/WindowRun.h"

#include <iostream>
#include <optional>

#include "app/DesktopOverlay.h"
#include "app/GameSession.h"
#include "app/PhysicsTimer.h"
#include "app/WindowAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowApp.h"
#include "src/services/ExitGameManager.h"

namespace mb {
namespace {

void LogWindowSize(const GlWindow& window, const RunOptions& asked, const RunOptions& opened) {
  std::string line = "window " + std::to_string(opened.width) + "x" + std::to_string(opened.height);
  if (window.IsFitted()) {
    line += " (asked for " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
            ", made to fit the display)";
  }
  Log::Info(line);
}

}  // namespace

int RunWindow(const RunOptions& options) {
  WindowSettings ws;
  ws.title = "Magbead";
  ws.width = options.width;
  ws.height = options.height;
  ws.fitToDisplay = true;
  std::string error;
  auto window = GlWindow::Open(ws, error);
  if (!window) {
    std::cerr << error << " Use --headless to run without a window.\n";
    return 1;
  }
  // The game lays itself out for the screen it really has: the window may have been made
  // smaller to fit the display.
  RunOptions sized = options;
  sized.width = window->GetDrawableWidth();
  sized.height = window->GetDrawableHeight();
  int status = 0;
  {
    Renderer renderer;
    if (!renderer.Init(window->GetShaderVersionLine(), error)) {
      std::cerr << "The renderer could not start: " << error << "\n";
      return 1;
    }
    // Made once the log goes to the profile, and outliving the session's engine.
    std::optional<WindowAudio> audio;
    std::unique_ptr<GameSession> session =
        GameSession::Start(sized, std::cerr, [&audio](Engine& engine) {
          audio.emplace(std::cerr);
          audio->Install(engine);
        });
    if (!session) return 1;
    Log::Info("drawing with OpenGL " + window->GetDescription());
    LogWindowSize(*window, options, sized);
    // The window is this game's player on a device: confirming the exit panel quits (the
    // progress is already stored), where headless runs only close the panel.
    if (ExitGameManager* exit = session->GetWorld().exitGameManager) exit->quitOnConfirm = true;
    DesktopHost& host = session->GetDesktop().GetHost();
    audio->FollowAdMute(host);
    DesktopOverlay::Build(session->GetEngine().GetScene(), host,
                          session->GetDesktop().GetRatePrompt());
    if (!options.recordFile.empty() && !session->StartRecording(options.recordFile, true, std::cerr)) return 1;
    renderer.SetLibraries(&session->GetWorld().models, &session->GetWorld().icons);
    PhysicsTimer physics(session->GetEngine(), session->GetWorld());
    // Every change of progress is already written when it happens; closing loses nothing.
    WindowApp app(session->GetEngine(), *window, renderer);
    app.SetQuitHandler([] { Log::Info("window closed"); });
    app.SetPhysicsClock([&physics] { return physics.GetSeconds(); });
    status = app.Run();
    Log::Info(DescribeFrameTimes(app.GetFrameTimes(), session->GetEngine().GetTargetFrameTime() * 1000));
    if (!session->FinishRecording(std::cout, std::cerr)) status = 1;
  }
  return status;
}

}  // namespace mb
