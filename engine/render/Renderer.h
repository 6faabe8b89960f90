#pragma once
// Draws a whole frame of a scene: the 3D pass (lit, contact shadows, transparent last), the 3D
// texts, then the UI canvases on top. Needs a current GL context (GlWindow).

#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"

namespace mb {

class Scene;

struct RendererSettings {
  MeshDetail meshDetail;  ///< detail of the round built-in meshes
  FontFile font;          ///< the UI's font
};

class Renderer {
 public:
  explicit Renderer(RendererSettings settings = {});

  /// Builds the programs; false with the driver's message in `error`.
  bool Init(const std::string& shaderVersionLine, std::string& error);

  /// Draws `scene` into `framebuffer` (0: the window) of `width` x `height` pixels.
  void Draw(Scene& scene, int width, int height, unsigned framebuffer = 0);

  SceneRenderer& GetSceneRenderer() { return scene_; }
  UiRenderer& GetUiRenderer() { return ui_; }

 private:
  RendererSettings settings_;
  SceneRenderer scene_;
  UiRenderer ui_;
};

}  // namespace mb
