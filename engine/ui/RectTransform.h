#pragma once
// The layout of a UI element inside its parent's rect: anchors, pivot, anchored position and
// size delta (see RectLayout). World values are screen pixels, bottom-left origin, computed
// up the parent chain to the topmost Canvas. The object's Transform local scale (x, y)
// scales the element and its children, since the game animates UI by scale; the Transform's
// local position is not used for layout (the anchored position is the element's position).
// Rotation is the renderer's business and is ignored by hit tests.
//
// An element with no Canvas above it lays out against an empty rect at the screen origin.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectFrame.h"

namespace mb {

class Canvas;

class RectTransform final : public Component {
 public:
  explicit RectTransform(RectLayout layout = {}) : layout_(layout) {}

  const RectLayout& GetLayout() const { return layout_; }
  void SetLayout(const RectLayout& layout) { layout_ = layout; }

  Vec2 GetAnchorMin() const { return layout_.anchorMin; }
  void SetAnchorMin(Vec2 v) { layout_.anchorMin = v; }
  Vec2 GetAnchorMax() const { return layout_.anchorMax; }
  void SetAnchorMax(Vec2 v) { layout_.anchorMax = v; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 GetPivot() const { return layout_.pivot; }
  void SetPivot(Vec2 v) { layout_.pivot = v; }
  Vec2 GetAnchoredPosition() const { return layout_.anchoredPosition; }
  void SetAnchoredPosition(Vec2 v) { layout_.anchoredPosition = v; }
  Vec2 GetSizeDelta() const { return layout_.sizeDelta; }
  void SetSizeDelta(Vec2 v) { layout_.sizeDelta = v; }

  /// Size in parent units: the anchors' span of the parent plus the size delta.
  Vec2 GetSize() const { return GetWorldFrame().size; }
  /// Sets the size delta so the size becomes `size` with the current anchors.
  void SetSize(Vec2 size);
  /// The rect in its own units, relative to the pivot.
  Rect GetLocalRect() const { return GetWorldFrame().LocalRect(); }

  /// The element's frame in screen pixels (see RectFrame).
  RectFrame GetWorldFrame() const;
  /// The frame this element is laid out in.
  RectFrame GetParentFrame() const;
  Rect GetWorldRect() const { return GetWorldFrame().WorldRect(); }
  Vec2 GetWorldCenter() const { return GetWorldRect().Center(); }
  /// The pivot in screen pixels.
  Vec2 GetWorldPosition() const { return GetWorldFrame().origin; }
  /// Moves the pivot to `pixels` by changing the anchored position (an axis whose parent
  /// scale is zero keeps its value).
  void SetWorldPosition(Vec2 pixels);
  bool ContainsScreenPoint(Vec2 pixels) const { return GetWorldRect().Contains(pixels); }

  /// The topmost canvas above (or on) this object, or null.
  Canvas* GetRootCanvas() const;

 private:
  RectLayout layout_;
};

/// The frame of any object: its rect transform's, a root canvas's, or its parent's passed
/// through (see PassThroughFrame).
RectFrame ComputeWorldFrame(const GameObject& object);

}  // namespace mb
