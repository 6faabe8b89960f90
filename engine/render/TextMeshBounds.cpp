/*
 * Finds how large a world text appears on screen, lays it out at a matching pixel size and maps
 * the pixel box back into the world. ScaleOfTextMesh yields both the pixel size and the world
 * length of a pixel; layout uses the first and TextMeshCorners the second, so the two must come
 * from the same scale.
 */
#include "engine/render/TextMeshBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/TextMesh.h"

namespace mb {
namespace {

constexpr float kDefaultFontSize = 13;  ///< of a TextMesh whose font size is 0
constexpr float kFontUnit = 0.1f;       ///< world units per font-size unit at character size 1

}  // namespace

TextMeshScale ScaleOfTextMesh(const TextMesh& text, const CameraView& camera, int height) {
  const Transform& t = text.GetTransform();
  const float fontSize = text.GetFontSize() > 0 ? static_cast<float>(text.GetFontSize()) : kDefaultFontSize;
  TextMeshScale scale;
  // Character size 1, font size 0 and scale 1 give 1 * 13 * 0.1 = 1.3 world units.
  scale.em = text.GetCharacterSize() * fontSize * kFontUnit * std::fabs(t.GetLossyScale().y);
  // Depth along the view axis; the floor avoids dividing by zero or a negative for a text at or
  // behind the camera.
  const float distance = std::max(Dot(t.GetPosition() - camera.position, camera.forward), 0.01f);
  // An em of 1.3 with projection term 1, height 1000 and distance 10 gives 65 pixels.
  const float onScreen = scale.em * camera.projection.At(1, 1) * 0.5f * static_cast<float>(height) / distance;
  scale.pixelSize = std::clamp(static_cast<int>(std::lround(onScreen)), 8, 128);
  // Dividing by the rounded, clamped size keeps the world size at em whatever the clamp did.
  scale.worldPerPixel = scale.em / static_cast<float>(scale.pixelSize);
  return scale;
}

TextBlock LayOutTextMesh(FontAtlas& font, const TextMesh& text, const TextMeshScale& scale) {
  TextStyle style;
  style.pixelSize = scale.pixelSize;
  style.anchor = text.GetAnchor();
  style.lineSpacing = text.GetLineSpacing();
  style.wrap = false;
  return LayoutText(font, text.GetText(), Rect{}, style);
}

std::array<Vec3, 4> TextMeshCorners(FontAtlas& font, const TextMesh& text, const CameraView& camera,
                                    int height) {
  const Vec3 position = text.GetTransform().GetPosition();
  std::array<Vec3, 4> corners{position, position, position, position};
  const TextMeshScale scale = ScaleOfTextMesh(text, camera, height);
  const TextBlock block = LayOutTextMesh(font, text, scale);
  if (block.quads.empty()) return corners;
  float x0 = block.quads.front().x0, y0 = block.quads.front().y0;
  float x1 = block.quads.front().x1, y1 = block.quads.front().y1;
  for (const GlyphQuad& q : block.quads) {
    x0 = std::min(x0, q.x0);
    y0 = std::min(y0, q.y0);
    x1 = std::max(x1, q.x1);
    y1 = std::max(y1, q.y1);
  }
  if (text.GetOutlineColor().a > 0 && text.GetOutlineWidth() > 0) {
    // The outline width is a share of the em: 0.1 at 65 pixels adds 6.5 on each side.
    const float d = text.GetOutlineWidth() * static_cast<float>(scale.pixelSize);
    x0 -= d;
    y0 -= d;
    x1 += d;
    y1 += d;
  }
  // The view's rows are the camera's axes in the world.
  const Vec3 right{camera.view.At(0, 0), camera.view.At(0, 1), camera.view.At(0, 2)};
  const Vec3 up{camera.view.At(1, 0), camera.view.At(1, 1), camera.view.At(1, 2)};
  const float k = scale.worldPerPixel;
  auto at = [&](float x, float y) { return position + right * (x * k) + up * (y * k); };
  return {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
}

}  // namespace mb
