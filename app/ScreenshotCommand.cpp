#include "app/ScreenshotCommand.h"

#include <iostream>

#include "app/GameSession.h"
#include "engine/render/Offscreen.h"

namespace mb {

int RunScreenshot(const RunOptions& options, const std::string& file,
                  const ScreenshotPlayer& player) {
  std::unique_ptr<GameSession> session = GameSession::Start(options, std::cerr);
  if (!session) return 1;
  std::unique_ptr<InputSource> source = player ? player(session->GetWorld()) : nullptr;
  if (source) session->GetWorld().input.AddSource(*source);
  session->GetEngine().RunFrames(options.frames);
  if (source) session->GetWorld().input.RemoveSource(*source);
  std::string error;
  RendererSettings settings;
  settings.models = &session->GetWorld().models;
  settings.icons = &session->GetWorld().icons;
  const auto image = RenderOffscreen(session->GetEngine().GetScene(), options.width,
                                     options.height, error, settings);
  if (!image) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!WritePng(*image, file, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "wrote " << file << " (" << options.width << "x" << options.height << ", after "
            << options.frames << " frames)\n";
  return 0;
}

}  // namespace mb
