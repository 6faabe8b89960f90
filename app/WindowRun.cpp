#include "app/WindowRun.h"

#include <iostream>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowApp.h"

namespace mb {

int RunWindow(const RunOptions& options) {
  WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  std::string error;
  auto window = GlWindow::Open(ws, error);
  if (!window) {
    std::cerr << error << " Use --headless to run without a window.\n";
    return 1;
  }
  Log::Info("drawing with OpenGL " + window->GetDescription());
  int status = 0;
  {
    Renderer renderer;
    if (!renderer.Init(window->GetShaderVersionLine(), error)) {
      std::cerr << "The renderer could not start: " << error << "\n";
      return 1;
    }
    std::unique_ptr<GameSession> session = GameSession::Start(options, std::cerr);
    if (!session) return 1;
    // Every change of progress is already written when it happens; closing loses nothing.
    WindowApp app(session->GetEngine(), *window, renderer);
    app.SetQuitHandler([] { Log::Info("window closed"); });
    status = app.Run();
    const FrameTimes& t = app.GetFrameTimes();
    Log::Info("frames " + std::to_string(t.frames) + ", logic " + std::to_string(t.logic) +
              " ms, drawing " + std::to_string(t.drawing) + " ms, frame " +
              std::to_string(t.total) + " ms");
  }
  return status;
}

}  // namespace mb
