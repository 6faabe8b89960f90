#pragma once
// Places the glyphs of a text in a box: lines broken at '\n' and wrapped at the box width
// (between words, or between any two CJK characters), aligned by a TextAnchor. Pixels,
// y up, as the UI lays out.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace mb {

class FontAtlas;

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< pixels, lower-left and upper-right
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< texture coordinates of the upper-left and lower-right
};

struct TextStyle {
  int pixelSize = 14;
  TextAnchor anchor = TextAnchor::UpperLeft;
  float lineSpacing = 1;  ///< multiple of the font's line height
  bool wrap = true;       ///< wrap at the box width
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  Vec2 size;  ///< width of the longest line and height of all lines, pixels
};

/// Lays out `text` in `box`; a box of zero width never wraps.
TextBlock LayoutText(FontAtlas& atlas, const std::string& text, const Rect& box,
                     const TextStyle& style);

}  // namespace mb
