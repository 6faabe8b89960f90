#pragma once
// A glyph atlas baked ahead of time: the glyphs of a fixed set of code points at a few pixel
// sizes, with their metrics and one single-channel picture. The native build bakes it with
// FreeType (FontAtlas::Bake); the browser build, which has no FreeType, draws from it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"

namespace mb {

struct BakedGlyph {
  char32_t codepoint = 0;
  int size = 0;                 ///< the pixel size it was made at
  int x = 0, y = 0;             ///< its bitmap's top-left corner in the picture
  int width = 0, height = 0;
  int bearingX = 0, bearingY = 0;
  float advance = 0;
};

struct BakedFont {
  int width = 0, height = 0;          ///< of the picture
  std::vector<std::uint8_t> pixels;   ///< width * height coverage values, rows top first
  std::vector<int> sizes;             ///< ascending
  std::vector<FontMetrics> metrics;   ///< one per size
  std::vector<BakedGlyph> glyphs;
};

/// False with a sentence in `error` when the file cannot be written.
bool SaveBakedFont(const BakedFont& font, const std::string& path, std::string& error);
/// Nullopt with a sentence naming the file in `error` when it is missing or not a baked font.
std::optional<BakedFont> LoadBakedFont(const std::string& path, std::string& error);

}  // namespace mb
