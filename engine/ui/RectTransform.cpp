#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace mb {
namespace {

Vec2 LocalScaleXY(const GameObject& object) {
  const Vec3 s = object.GetTransform().GetLocalScale();
  return {s.x, s.y};
}

RectFrame FrameInParent(const GameObject& object, const RectFrame& parent) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect ? ChildFrame(parent, rect->GetLayout(), LocalScaleXY(object))
              : PassThroughFrame(parent, LocalScaleXY(object));
}

/// The topmost canvas at or above `object`, or null.
const Canvas* TopCanvas(const GameObject& object) {
  const Canvas* top = nullptr;
  for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
    if (const Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) top = canvas;
  }
  return top;
}

/// Laid out from the topmost canvas (or the root) down, by recursion rather than a list of
/// the chain: every UI element asks this every frame, so it must not allocate.
RectFrame FrameBelow(const GameObject& object, const Canvas* top) {
  if (top && &top->GetGameObject() == &object) return top->GetFrame();
  const Transform* parent = object.GetTransform().GetParent();
  return FrameInParent(object, parent ? FrameBelow(parent->GetGameObject(), top) : RectFrame{});
}

}  // namespace

RectFrame ComputeWorldFrame(const GameObject& object) {
  return FrameBelow(object, TopCanvas(object));
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  layout_.anchorMin = min;
  layout_.anchorMax = max;
}

RectFrame RectTransform::GetWorldFrame() const { return ComputeWorldFrame(GetGameObject()); }

RectFrame RectTransform::GetParentFrame() const {
  const Transform* parent = GetTransform().GetParent();
  // The topmost canvas is laid out by the screen, not by whatever holds it.
  const Canvas* own = GetGameObject().GetComponent<Canvas>();
  if (!parent || (own && own == GetRootCanvas())) return {};
  return ComputeWorldFrame(parent->GetGameObject());
}

void RectTransform::SetSize(Vec2 size) {
  const RectFrame parent = GetParentFrame();
  const Vec2 span = layout_.anchorMax - layout_.anchorMin;
  layout_.sizeDelta = {size.x - span.x * parent.size.x, size.y - span.y * parent.size.y};
}

void RectTransform::SetWorldPosition(Vec2 pixels) {
  const RectFrame parent = GetParentFrame();
  const Vec2 local = parent.ToLocal(pixels) - AnchorReference(parent, layout_);
  if (parent.scale.x != 0) layout_.anchoredPosition.x = local.x;
  if (parent.scale.y != 0) layout_.anchoredPosition.y = local.y;
}

Canvas* RectTransform::GetRootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
  }
  return found;
}

}  // namespace mb
