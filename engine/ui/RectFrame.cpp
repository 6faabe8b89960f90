/*
 * Turns anchors, pivots and scales into screen rectangles, one parent-to-child step at a time. A
 * child is built from its parent's finished frame, so frames are computed from the root down;
 * origin and scale are already accumulated, which lets ToWorld convert in one step.
 */
#include "engine/ui/RectFrame.h"

#include <cmath>

namespace mb {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

float SafeDivide(float a, float b) { return b != 0 ? a / b : 0.0f; }

}  // namespace

Rect RectFrame::LocalRect() const {
  const Vec2 min = Mul(pivot, size) * -1.0f;
  return {min.x, min.y, size.x, size.y};
}

Rect RectFrame::WorldRect() const {
  const Rect local = LocalRect();
  const Vec2 a = ToWorld(local.Min());
  const Vec2 b = ToWorld(local.Max());
  // A negative scale swaps the corners on its axis, so the smaller one is picked per axis.
  const float x = std::fmin(a.x, b.x);
  const float y = std::fmin(a.y, b.y);
  return {x, y, std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 RectFrame::ToWorld(Vec2 local) const { return origin + Mul(scale, local); }

Vec2 RectFrame::ToLocal(Vec2 world) const {
  const Vec2 d = world - origin;
  return {SafeDivide(d.x, scale.x), SafeDivide(d.y, scale.y)};
}

Vec2 AnchorReference(const RectFrame& parent, const RectLayout& layout) {
  const Vec2 parentMin = Mul(parent.pivot, parent.size) * -1.0f;
  // The anchor span is sampled at the child's own pivot: anchors 0.2 to 0.6 with pivot 0.5 give
  // 0.4, which in a parent 100 wide with pivot 0.5 lies at -50 + 40 = -10.
  const Vec2 anchorAtPivot =
      layout.anchorMin + Mul(layout.anchorMax - layout.anchorMin, layout.pivot);
  return parentMin + Mul(anchorAtPivot, parent.size);
}

RectFrame ChildFrame(const RectFrame& parent, const RectLayout& layout, Vec2 localScale) {
  RectFrame frame;
  frame.size = Mul(layout.anchorMax - layout.anchorMin, parent.size) + layout.sizeDelta;
  frame.pivot = layout.pivot;
  frame.origin = parent.ToWorld(AnchorReference(parent, layout) + layout.anchoredPosition);
  frame.scale = Mul(parent.scale, localScale);
  return frame;
}

RectFrame PassThroughFrame(const RectFrame& parent, Vec2 localScale) {
  RectFrame frame = parent;
  frame.scale = Mul(parent.scale, localScale);
  return frame;
}

}  // namespace mb
