#pragma once
// Draws the UI over the 3D picture: every Image and Text under an enabled Canvas in the
// draw order of CollectUiElements (canvases by sorting order, children over parents, later
// siblings over earlier ones), with Outline effects; and the scene's TextMesh texts, facing
// the camera, depth-tested against the 3D scene.
//
// Images: an empty sprite is a plain rect; "circle" or "knob" a circle (or pill); any other
// sprite id draws as a rounded panel, the default look of buttons and panels until sprites
// exist. Filled images clip horizontally, vertically or radially by their fill amount.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Rect.h"

namespace mb {

class Scene;
class GameObject;
class Image;
class Text;
class TextMesh;
struct TextStyle;
struct TextBlock;

/// One UI vertex (19 floats).
struct UiVertex {
  float position[3];
  float uv[2];
  float color[4];
  float local[2];  ///< pixels from the shape's centre
  float shape[4];  ///< half width, half height, corner radius, 1 for a glyph
  float fill[4];   ///< radial fill: amount, start angle (radians), direction, 1 when on
};

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();

  /// Builds the program and opens the font; a missing font leaves texts undrawn (logged).
  bool Init(std::string_view versionLine, const FontFile& font, std::string& error);
  FontAtlas& GetFont() { return font_; }

  /// Draws the scene's 3D texts into the bound framebuffer, over the 3D pass's depth.
  void DrawTextMeshes(Scene& scene, const CameraView& camera, int width, int height);
  /// Draws the scene's canvases into the bound framebuffer, over everything.
  void DrawCanvases(Scene& scene, int width, int height);

 private:
  void AddImage(const GameObject& object, const Image& image, const Rect& rect, float scale);
  void AddImageShape(const Image& image, const Rect& rect, Vec2 offset, Color color, float radius);
  void AddText(const GameObject& object, const Text& text, const Rect& rect, float scale);
  void AddGlyphs(const TextBlock& block, Vec2 offset, Color color);
  void AddTextMesh(const TextMesh& text, const CameraView& camera, int height);
  void AddQuad(const float corners[4][3], const float uvs[4][2], Color color,
               const float locals[4][2], const float shape[4], const float fill[4]);
  void Flush(const float matrix[16]);

  ShaderProgram program_;
  FontAtlas font_;
  bool fontReady_ = false;
  unsigned vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<UiVertex> vertices_;
};

}  // namespace mb
