/*
 * Breaks a text into lines by summing glyph advances, then places a quad for each glyph that has
 * pixels. LayoutText decodes the UTF-8, BreakLines measures and wraps, and AnchorFractions gives
 * the share of free space left before each line and below the block. Measuring and placing read
 * the same advances at the same size, so a line's width equals the distance its pen travels.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"

namespace mb {
namespace {

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

struct Line {
  std::u32string text;
  float width = 0;
};

float Advance(FontAtlas& atlas, char32_t c, int size) { return atlas.Glyph(c, size).advance; }

/// Splits at '\n', then wraps each paragraph at `maxWidth` (0: no wrapping).
std::vector<Line> BreakLines(FontAtlas& atlas, const std::u32string& text, int size,
                             float maxWidth) {
  std::vector<Line> lines(1);
  std::size_t lastBreak = std::u32string::npos;  // index in the current line after which we may break
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.emplace_back();
      lastBreak = std::u32string::npos;
      continue;
    }
    Line& line = lines.back();
    const float a = Advance(atlas, c, size);
    // A space never starts a new line; it may hang over the edge. An empty line takes its first
    // glyph however wide it is.
    if (maxWidth > 0 && line.width + a > maxWidth && !line.text.empty() && c != U' ') {
      Line next;
      // With advances of 10 and a limit of 45, "ab cd" overflows at 'd': "c" moves down, "ab " is
      // trimmed to "ab", and 'd' joins "c". A word without a break point is cut where it
      // overflows.
      if (!IsWide(c) && lastBreak != std::u32string::npos && lastBreak + 1 < line.text.size()) {
        next.text = line.text.substr(lastBreak + 1);
        line.text.resize(lastBreak + 1);
      }
      while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();
      line.width = 0;
      for (char32_t k : line.text) line.width += Advance(atlas, k, size);
      for (char32_t k : next.text) next.width += Advance(atlas, k, size);
      lines.push_back(next);
      lastBreak = std::u32string::npos;
    }
    // Fetched again because push_back may have moved the lines.
    Line& current = lines.back();
    current.text.push_back(c);
    current.width += a;
    if (c == U' ' || IsWide(c)) lastBreak = current.text.size() - 1;
  }
  return lines;
}

/// 0 left / bottom, 0.5 centre, 1 right / top.
Vec2 AnchorFractions(TextAnchor a) {
  // Relies on the enum running row by row from the top left: 5 gives column 2, row 1, so {1, 0.5}.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

TextBlock LayoutText(FontAtlas& atlas, const std::string& text, const Rect& box,
                     const TextStyle& style) {
  TextBlock block;
  const int size = std::clamp(style.pixelSize, 4, 256);
  const FontMetrics metrics = atlas.Metrics(size);
  const std::vector<Line> lines =
      BreakLines(atlas, DecodeUtf8(text), size, style.wrap ? box.width : 0.0f);
  const float step = metrics.lineHeight * style.lineSpacing;
  // BreakLines returns at least one line, so the subtraction cannot wrap round.
  const float height = metrics.ascender + metrics.descender + step * static_cast<float>(lines.size() - 1);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  block.size = {widest, height};
  const Vec2 f = AnchorFractions(style.anchor);
  // This is the block's lower edge: a height of 20 in a box from 0 to 100 gives 80, 40 or 0 for
  // f.y of 1, 0.5 or 0.
  const float top = box.y + box.height * f.y + height * (1.0f - f.y) - height;
  float baseline = top + height - metrics.ascender;
  for (const Line& line : lines) {
    float pen = box.x + (box.width - line.width) * f.x;
    for (char32_t c : line.text) {
      const GlyphInfo& g = atlas.Glyph(c, size);
      if (g.width > 0 && g.height > 0) {
        GlyphQuad q;
        q.x0 = pen + static_cast<float>(g.bearingX);
        q.x1 = q.x0 + static_cast<float>(g.width);
        q.y1 = baseline + static_cast<float>(g.bearingY);
        q.y0 = q.y1 - static_cast<float>(g.height);
        q.u0 = g.u0;
        q.v0 = g.v0;
        q.u1 = g.u1;
        q.v1 = g.v1;
        block.quads.push_back(q);
      }
      pen += g.advance;
    }
    baseline -= step;
  }
  return block;
}

}  // namespace mb
