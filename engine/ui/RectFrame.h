#pragma once
// The layout math of UI elements. A frame is an element's own coordinate space: its pivot
// sits at `origin` on the screen, one local unit spans `scale` screen pixels, and its rect
// is `size` local units with the pivot at `pivot` (0..1) of it. A child's anchors, pivot,
// anchored position and size delta are read in its parent's frame.

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace mb {

/// How an element sits in its parent's rect, as a scene author sets it.
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};    ///< 0..1 of the parent rect, lower-left anchor
  Vec2 anchorMax{0.5f, 0.5f};    ///< 0..1 of the parent rect, upper-right anchor
  Vec2 pivot{0.5f, 0.5f};        ///< 0..1 of the element's own rect
  Vec2 anchoredPosition{0, 0};   ///< pivot offset from the anchor point, parent units
  Vec2 sizeDelta{100, 100};      ///< size beyond the anchors' span, parent units
};

struct RectFrame {
  Vec2 origin{0, 0};  ///< screen pixels of the pivot
  Vec2 scale{1, 1};   ///< screen pixels per local unit (negative mirrors)
  Vec2 size{0, 0};    ///< local units
  Vec2 pivot{0, 0};   ///< 0..1

  /// The rect in local units, relative to the pivot.
  Rect LocalRect() const;
  /// The rect in screen pixels (a mirrored axis still gives a positive size).
  Rect WorldRect() const;
  Vec2 ToWorld(Vec2 local) const;
  /// A zero scale axis maps to 0.
  Vec2 ToLocal(Vec2 world) const;
};

/// The frame of a child with `layout` and local scale `localScale` inside `parent`.
RectFrame ChildFrame(const RectFrame& parent, const RectLayout& layout, Vec2 localScale);
/// The frame of an object without a rect transform: it fills its parent (only its scale
/// counts), so plain grouping objects between UI elements change nothing.
RectFrame PassThroughFrame(const RectFrame& parent, Vec2 localScale);
/// Where the pivot of `layout` lands, in the parent's local units, with anchoredPosition 0.
Vec2 AnchorReference(const RectFrame& parent, const RectLayout& layout);

}  // namespace mb
