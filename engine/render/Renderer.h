#pragma once
// Draws a whole frame of a scene: the 3D pass (lit, contact shadows, transparent last), the 3D
// texts, then the UI canvases on top. Needs a current GL context (GlWindow).

#include <string>

#include "engine/render/FontAtlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"

namespace mb {

class Scene;
class ModelLibrary;
class IconLibrary;

struct RendererSettings {
  MeshDetail meshDetail;  ///< detail of the round built-in meshes
  bool instancing = true; ///< a crowd of one mesh in one instanced draw (SceneRenderer)
  FontFile font;          ///< the UI's font
  /// Where "model:<name>" meshes and "icon:<name>" sprites come from (not owned; null:
  /// none). The game fills them from its content at start-up; see also SetLibraries.
  const ModelLibrary* models = nullptr;
  const IconLibrary* icons = nullptr;
};

class Renderer {
 public:
  explicit Renderer(RendererSettings settings = {});

  /// Builds the programs; false with the driver's message in `error`.
  bool Init(const std::string& shaderVersionLine, std::string& error);

  /// Draws `scene` into `framebuffer` (0: the window) of `width` x `height` pixels.
  void Draw(Scene& scene, int width, int height, unsigned framebuffer = 0);
  /// Draws `scene`, laid out for a screen of `width` x `height` pixels, scaled into the
  /// `intoWidth` x `intoHeight` pixels of `framebuffer`: a replay's window made smaller than
  /// the screen it plays (the display's room) shows the whole picture.
  void DrawScaled(Scene& scene, int width, int height, int intoWidth, int intoHeight, unsigned framebuffer = 0);

  /// Replaces the settings' model and icon libraries.
  void SetLibraries(const ModelLibrary* models, const IconLibrary* icons) {
    scene_.GetMeshes().SetModels(models);
    ui_.SetIcons(icons);
  }

  SceneRenderer& GetSceneRenderer() { return scene_; }
  UiRenderer& GetUiRenderer() { return ui_; }

 private:
  RendererSettings settings_;
  SceneCollector collector_;
  SceneRenderer scene_;
  UiRenderer ui_;
};

}  // namespace mb
