#pragma once
// Draws the UI over the 3D picture: every Image and Text under an enabled Canvas in the
// draw order of CollectUiElements (canvases by sorting order, children over parents, later
// siblings over earlier ones), with Outline effects; and the scene's TextMesh texts, facing
// the camera, depth-tested against the 3D scene.
//
// Images: an empty sprite is a plain rect; "circle" or "knob" a circle (or pill);
// "icon:<name>" the flat shapes of icon <name> from the icon library (IconData.h), in the
// largest square that fits the rect; any other sprite id draws as a rounded panel, the
// default look of buttons and panels until sprites exist. Filled images clip horizontally,
// vertically or radially (about a corner, an edge's middle or the centre) by their fill
// amount.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace mb {

class Scene;
class GameObject;
class Image;
class Text;
class TextMesh;
struct TextStyle;
struct TextBlock;

class IconLibrary;
struct IconShapeData;

/// What a UI quad's pixels show (UiVertex::shape[3]).
enum class UiShapeKind { Box = 0, Glyph = 1, Ellipse = 2, Ring = 3, Triangle = 4, Star = 5 };

/// A radial fill: the pixels within `amount` of `sweep` radians turned from `start` about
/// `pivot` (pixels from the shape's centre) show; sweep 0 shows every pixel.
struct RadialFill {
  float amount = 1;
  float start = 0;      ///< radians, counter-clockwise from +x
  float direction = 1;  ///< 1 counter-clockwise, -1 clockwise
  float sweep = 0;
  Vec2 pivot;
};

/// The radial fill of a Filled image with a radial method in a rect of `halfSize`.
RadialFill RadialFillOf(FillMethod method, int origin, bool clockwise, float amount, Vec2 halfSize);

/// One UI vertex (21 floats).
struct UiVertex {
  float position[3];
  float uv[2];
  float color[4];
  float local[2];  ///< pixels from the shape's centre
  float shape[4];  ///< half width, half height, corner radius or ring thickness, UiShapeKind
  float fill[4];   ///< radial fill: amount, start angle, direction, sweep (0: off)
  float pivot[2];  ///< radial fill's pivot, pixels from the shape's centre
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
  /// Where "icon:" sprites come from (not owned; null: icons are not drawn).
  void SetIcons(const IconLibrary* icons) { icons_ = icons; }

  /// Draws the frame's 3D texts (RenderList::texts) into the bound framebuffer, over the 3D
  /// pass's depth.
  void DrawTextMeshes(const std::vector<const TextMesh*>& texts, const CameraView& camera, int width, int height);
  /// Draws the scene's canvases into the bound framebuffer, over everything.
  void DrawCanvases(Scene& scene, int width, int height);

 private:
  void AddImage(const GameObject& object, const Image& image, const Rect& rect, float scale);
  void AddImageShape(const Image& image, const Rect& rect, Vec2 offset, Color color, float radius);
  void AddText(const GameObject& object, const Text& text, const Rect& rect, float scale);
  void AddGlyphs(const TextBlock& block, Vec2 offset, Color color);
  void AddTextMesh(const TextMesh& text, const CameraView& camera, int height);
  void AddIcon(const Image& image, const Rect& rect, Vec2 offset, Color tint);
  void AddIconShape(const IconShapeData& shape, Vec2 origin, float side, Color tint, float turnDeg);
  /// A quad of the shape `shape` (see UiVertex) centred at `centre`, `half` the size of
  /// its box, turned `angle` radians counter-clockwise, padded for smooth edges.
  void AddShape(Vec2 centre, Vec2 half, float angle, Color color, const float shape[4]);
  void AddQuad(const float corners[4][3], const float uvs[4][2], Color color,
               const float locals[4][2], const float shape[4], const RadialFill& fill = {});
  void Flush(const float matrix[16]);

  ShaderProgram program_;
  FontAtlas font_;
  bool fontReady_ = false;
  const IconLibrary* icons_ = nullptr;
  std::set<std::string> missingIcons_;  ///< named in the log once
  unsigned vao_ = 0, buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<UiElement> elements_;  ///< reused every frame
  std::vector<const TextMesh*> textMeshes_;  ///< the 3D texts of the frame, reused
  float shade_ = 1;  ///< colors of the element being added are times this (a pressed button)
};

}  // namespace mb
