#pragma once
// An axis-aligned rectangle: the lower-left corner and a size (never negative in rects the
// UI hands out).

#include "engine/core/Math.h"

namespace mb {

struct Rect {
  float x = 0, y = 0;           ///< lower-left corner
  float width = 0, height = 0;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges count as inside, as the common engines' screen-point tests do.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace mb
