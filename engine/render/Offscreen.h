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

}  // namespace mb
