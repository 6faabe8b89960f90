// FontAtlas for the browser build: every glyph comes from the atlas baked by the native
// build (FontFile::path names it). A size between the baked ones is drawn from the next
// larger baked size, scaled down, so texts keep their sharpness; a code point that was not
// baked draws nothing but keeps the pen moving by a space.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/BakedFont.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlApi.h"

namespace mb {

// The index maps a code point and baked size to the address of an element of font.glyphs, so that
// list must stay unchanged while the index is in use.
struct FontAtlas::Library {
  BakedFont font;
  std::map<std::pair<char32_t, int>, const BakedGlyph*> index;

  /// The baked size drawn for `pixelSize`, as an index into font.sizes.
  std::size_t SizeFor(int pixelSize) const {
    // The first size that is large enough wins, which is the next larger one as long as the sizes
    // ascend: with 16, 32 and 64 baked, a request for 20 gets index 1.
    for (std::size_t i = 0; i < font.sizes.size(); ++i) {
      if (font.sizes[i] >= pixelSize) return i;
    }
    // A request above the largest baked size is drawn from the last one, enlarged. With no sizes
    // this subtraction would wrap round, so callers check IsOpen first.
    return font.sizes.size() - 1;
  }
};

FontAtlas::FontAtlas() : ft_(std::make_unique<Library>()) {}

// The texture name stays 0 until BindTexture has uploaded the atlas, so an atlas that was never
// bound makes no GL call here.
FontAtlas::~FontAtlas() {
  if (texture_) gl::DeleteTextures(1, &texture_);
}

bool FontAtlas::Open(const FontFile& file, std::string& error) {
  std::optional<BakedFont> font = LoadBakedFont(file.path, error);
  if (!font || font->sizes.empty()) {
    if (font) error = "The glyph atlas " + file.path + " holds no sizes.";
    return false;
  }
  // The font moves into its lasting place before the index is filled, because the index keeps the
  // addresses of its glyphs.
  ft_->font = std::move(*font);
  for (const BakedGlyph& g : ft_->font.glyphs) ft_->index[{g.codepoint, g.size}] = &g;
  return true;
}

bool FontAtlas::IsOpen() const { return !ft_->font.sizes.empty(); }

// Scales the baked metrics by requested over baked size: 24 pixels drawn from a baked 32 gives k =
// 0.75, so an ascender of 28 becomes 21.
FontMetrics FontAtlas::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  if (!IsOpen()) return {};
  const std::size_t i = ft_->SizeFor(pixelSize);
  const float k = static_cast<float>(pixelSize) / static_cast<float>(ft_->font.sizes[i]);
  const FontMetrics& m = ft_->font.metrics[i];
  return {m.ascender * k, m.descender * k, m.lineHeight * k};
}

// Each pair of code point and clamped size is worked out once and then served from glyphs_; sizes
// 2 and 4 share an entry, since both clamp to 4.
const GlyphInfo& FontAtlas::Glyph(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  const auto key = std::make_pair(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphInfo info;
  if (IsOpen()) {
    const int base = ft_->font.sizes[ft_->SizeFor(pixelSize)];
    const float k = static_cast<float>(pixelSize) / static_cast<float>(base);
    auto found = ft_->index.find({codepoint, base});
    // The space must come from the same baked size, or k would not fit its advance.
    if (found == ft_->index.end()) found = ft_->index.find({U' ', base});
    if (found != ft_->index.end()) {
      const BakedGlyph& g = *found->second;
      // Sizes and bearings are rounded to whole pixels, but the advance keeps its fraction so that
      // rounding errors do not add up along a line of text.
      const auto scaled = [k](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * k)); };
      info.width = scaled(g.width);
      info.height = scaled(g.height);
      info.bearingX = scaled(g.bearingX);
      info.bearingY = scaled(g.bearingY);
      info.advance = g.advance * k;
      const float su = 1.0f / static_cast<float>(ft_->font.width);
      const float sv = 1.0f / static_cast<float>(ft_->font.height);
      // Texture coordinates use the unscaled atlas rectangle, since only the size on screen
      // changes: x = 64 in an atlas 512 wide gives u0 = 0.125.
      info.u0 = static_cast<float>(g.x) * su;
      info.v0 = static_cast<float>(g.y) * sv;
      info.u1 = static_cast<float>(g.x + g.width) * su;
      info.v1 = static_cast<float>(g.y + g.height) * sv;
      // The key found tells whether the space stood in: its box is emptied, its advance stays.
      if (found->first.first != codepoint) info.width = info.height = 0;
    }
  }
  return glyphs_.emplace(key, info).first->second;
}

// The atlas is uploaded on the first bind after the font is open; later calls only bind it. Before
// that, name 0 is bound.
void FontAtlas::BindTexture(unsigned unit) {
  gl::ActiveTexture(GL_TEXTURE0 + unit);
  if (texture_ || !IsOpen()) {
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    return;
  }
  const BakedFont& font = ft_->font;
  gl::GenTextures(1, &texture_);
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  // Rows are packed at one byte per pixel. With GL's default alignment of 4, a row of 510 bytes
  // would be read as 512 and the picture would slant.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels.data());
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the filter has
  // to be set for the texture to be usable.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Log::Info("glyph atlas: " + std::to_string(font.glyphs.size()) + " glyphs, " +
            std::to_string(font.width) + "x" + std::to_string(font.height));
}

}  // namespace mb
