#include "engine/render/Offscreen.h"

#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"

namespace mb {

std::optional<PixelImage> RenderOffscreen(Scene& scene, int width, int height, std::string& error,
                                          const RendererSettings& settings) {
  WindowSettings ws;
  ws.offscreen = true;
  ws.width = width;
  ws.height = height;
  auto window = GlWindow::Open(ws, error);
  if (!window) return std::nullopt;
  std::optional<PixelImage> image;
  {
    Renderer renderer(settings);
    if (!renderer.Init(window->GetShaderVersionLine(), error)) return std::nullopt;
    renderer.Draw(scene, width, height);
    gl::Finish();
    image = ReadFramebuffer(width, height);
  }  // GL objects go before the context
  return image;
}

}  // namespace mb
