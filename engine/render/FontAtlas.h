#pragma once
// Glyphs of one font rasterised with FreeType on demand, at the pixel sizes asked for, into
// one single-channel texture. The default font is WenQuanYi Micro Hei (a CJK font from
// Debian's fonts-wqy-microhei), face 0 of its .ttc collection; face 1 is its monospaced
// twin. When the texture fills up, it is cleared and glyphs are made again as needed.
// In the browser build the same class draws from a baked atlas instead (FontFile::path then
// names the baked file, see BakedFont.h): glyphs come from the nearest baked size, scaled.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mb {

struct BakedFont;

struct GlyphInfo {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< texture coordinates
  int width = 0, height = 0;             ///< bitmap pixels
  int bearingX = 0, bearingY = 0;        ///< pen to the bitmap's left and top edges, pixels
  float advance = 0;                     ///< pen advance, pixels
};

struct FontMetrics {
  float ascender = 0;   ///< pixels above the baseline
  float descender = 0;  ///< pixels below it (positive)
  float lineHeight = 0; ///< baseline to baseline
};

/// The default CJK font file and its face index.
struct FontFile {
  std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  int faceIndex = 0;
};

class FontAtlas {
 public:
  static constexpr int kTextureSize = 2048;

  FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;
  ~FontAtlas();

  /// Opens the font; false with a sentence in `error` when it cannot be read.
  bool Open(const FontFile& file, std::string& error);
  bool IsOpen() const;

  /// The glyph of `codepoint` at `pixelSize` (clamped to 4..256), made now if needed.
  const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
  FontMetrics Metrics(int pixelSize);
  /// Glyphs made since the last call can be discarded by a reset: callers that hold
  /// GlyphInfo across a reset must look them up again. Grows on each reset.
  std::uint64_t GetGeneration() const { return generation_; }

  /// The glyphs of `codepoints` at each of `sizes` in one picture, for a platform without
  /// FreeType; false with a sentence in `error` when they do not all fit.
  bool Bake(const std::u32string& codepoints, const std::vector<int>& sizes, BakedFont& out,
            std::string& error);

  /// Sends pending glyph pixels to the texture (made on first call) and binds it.
  void BindTexture(unsigned unit);

 private:
  struct Library;
  bool Place(int width, int height, int& x, int& y);
  void Reset();

  std::unique_ptr<Library> ft_;
  std::map<std::pair<char32_t, int>, GlyphInfo> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyMinY_ = kTextureSize, dirtyMaxY_ = 0;
  unsigned texture_ = 0;
  int currentSize_ = 0;
  std::uint64_t generation_ = 0;
};

/// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace mb
