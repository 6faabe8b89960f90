#pragma once
// Pictures of a scene without a display: an offscreen GL context (SDL's "offscreen" video
// driver, EGL on Mesa), one frame drawn, the pixels read back.

#include <optional>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"

namespace mb {

class Scene;

/// Draws `scene` at `width` x `height` and returns the opaque picture; empty with a
/// sentence in `error` when no GL context can be made here.
std::optional<PixelImage> RenderOffscreen(Scene& scene, int width, int height, std::string& error,
                                          const RendererSettings& settings = {});
/// Draws `scene`, laid out for a screen of `width` x `height`, scaled into a picture of
/// `pictureWidth` x `pictureHeight` (as a window smaller than the screen it plays shows it).
std::optional<PixelImage> RenderOffscreenScaled(Scene& scene, int width, int height, int pictureWidth,
                                                int pictureHeight, std::string& error,
                                                const RendererSettings& settings = {});

}  // namespace mb
