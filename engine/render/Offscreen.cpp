/*
 * Renders one frame in an offscreen GL context that lives for a single call and reads its pixels
 * back. The plain variant is the scaled one with equal layout and picture sizes.
 */
#include "engine/render/Offscreen.h"

#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"

namespace mb {

std::optional<PixelImage> RenderOffscreen(Scene& scene, int width, int height, std::string& error,
                                          const RendererSettings& settings) {
  return RenderOffscreenScaled(scene, width, height, width, height, error, settings);
}

std::optional<PixelImage> RenderOffscreenScaled(Scene& scene, int width, int height, int pictureWidth,
                                                int pictureHeight, std::string& error,
                                                const RendererSettings& settings) {
  // Sized to the picture rather than the layout, since pictureWidth x pictureHeight pixels are
  // read back from it.
  auto window = GlWindow::OpenOffscreen(pictureWidth, pictureHeight, error);
  if (!window) return std::nullopt;
  // Declared outside the block so that the pixels outlive the renderer.
  std::optional<PixelImage> image;
  {
    Renderer renderer(settings);
    if (!renderer.Init(window->GetShaderVersionLine(), error)) return std::nullopt;
    renderer.DrawScaled(scene, width, height, pictureWidth, pictureHeight);
    gl::Finish();
    image = ReadFramebuffer(pictureWidth, pictureHeight);
  }  // GL objects go before the context
  return image;
}

}  // namespace mb
