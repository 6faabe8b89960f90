// The icon part of UiRenderer: an "icon:<name>" image drawn from its flat shapes.

#include <algorithm>
#include <cmath>

#include "engine/core/IconData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/UiRenderer.h"

namespace mb {
namespace {

Color Tinted(Color shape, Color tint) {
  return {shape.r * tint.r, shape.g * tint.g, shape.b * tint.b, shape.a * tint.a};
}

/// The drawn kind, the box's half size and the shape's own value (corner radius or ring
/// thickness) for an icon shape `half` its size in pixels.
bool KindOf(const IconShapeData& s, Vec2& half, UiShapeKind& kind, float& value) {
  const float shortSide = std::min(half.x, half.y) * 2;
  value = 0;
  if (s.shape == "rect") {
    kind = UiShapeKind::Box;
  } else if (s.shape == "roundrect") {
    kind = UiShapeKind::Box;
    value = shortSide * 0.25f;
  } else if (s.shape == "line") {
    kind = UiShapeKind::Box;
    value = half.y;  // round ends
  } else if (s.shape == "circle" || s.shape == "ellipse") {
    kind = UiShapeKind::Ellipse;
  } else if (s.shape == "ring") {
    kind = UiShapeKind::Ring;
    value = std::max(shortSide * 0.12f, 1.0f);
  } else if (s.shape == "triangle") {
    kind = UiShapeKind::Triangle;
  } else if (s.shape == "star") {
    kind = UiShapeKind::Star;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void UiRenderer::AddShape(Vec2 centre, Vec2 half, float angle, Color color, const float shape[4]) {
  // One pixel beyond the shape so its edge fades out inside the quad.
  const float pad = 1.0f;
  const float lx = half.x + pad, ly = half.y + pad;
  const float locals[4][2] = {{-lx, -ly}, {lx, -ly}, {lx, ly}, {-lx, ly}};
  const float c = std::cos(angle), s = std::sin(angle);
  float corners[4][3];
  for (int i = 0; i < 4; ++i) {
    corners[i][0] = centre.x + locals[i][0] * c - locals[i][1] * s;
    corners[i][1] = centre.y + locals[i][0] * s + locals[i][1] * c;
    corners[i][2] = 0;
  }
  const float uvs[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  AddQuad(corners, uvs, color, locals, shape);
}

void UiRenderer::AddIconShape(const IconShapeData& s, Vec2 origin, float side, Color tint,
                              float turnDeg) {
  Vec2 half = s.size * (side * 0.5f);
  half = {std::fabs(half.x), std::fabs(half.y)};
  if (half.x <= 0 || half.y <= 0) return;
  UiShapeKind kind = UiShapeKind::Box;
  float value = 0;
  if (!KindOf(s, half, kind, value)) return;
  const float shape[4] = {half.x, half.y, value, static_cast<float>(kind)};
  // The icon turns about its own centre with its element.
  const Vec2 fromMiddle = (s.center - Vec2{0.5f, 0.5f}) * side;
  const float turn = turnDeg * kPi / 180, c = std::cos(turn), sn = std::sin(turn);
  const Vec2 centre = origin + Vec2{side, side} * 0.5f +
                      Vec2{fromMiddle.x * c - fromMiddle.y * sn, fromMiddle.x * sn + fromMiddle.y * c};
  AddShape(centre, half, (s.rotationDeg + turnDeg) * kPi / 180, Tinted(s.color, tint), shape);
}

void UiRenderer::AddIcon(const Image& image, const Rect& rect, Vec2 offset, Color tint) {
  const std::string name = image.GetSprite().substr(5);
  const IconData* icon = icons_ ? icons_->Find(name) : nullptr;
  if (!icon) {
    if (missingIcons_.insert(name).second) {
      Log::Warning("no icon named \"" + name + "\"; images that use it are not drawn");
    }
    return;
  }
  // The icon's unit square, as large as fits the rect and centred in it.
  const float side = std::min(rect.width, rect.height);
  if (side <= 0) return;
  const Vec2 origin = rect.Center() + offset - Vec2{side, side} * 0.5f;
  // An element turned about the screen normal (a spinning glow) turns its icon with it.
  const float turnDeg = image.GetTransform().GetEulerAngles().z;
  if (icon->background.a > 0) {
    const float half = side * 0.5f;
    const float shape[4] = {half, half, side * 0.2f, static_cast<float>(UiShapeKind::Box)};
    AddShape(origin + Vec2{half, half}, {half, half}, turnDeg * kPi / 180,
             Tinted(icon->background, tint), shape);
  }
  for (const IconShapeData& s : icon->shapes) AddIconShape(s, origin, side, tint, turnDeg);
}

}  // namespace mb
