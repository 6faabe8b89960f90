/*
 * Rasterises glyphs into a CPU copy of the atlas and sends the changed rows to the GPU later.
 * Glyph looks in the cache first, then renders with FreeType, finds room through Place and copies
 * the bitmap into pixels_; BindTexture uploads the rows touched since its last upload. Reset
 * empties cache and picture together and raises the generation, which tells holders of old texture
 * coordinates that they are stale. Bake runs the same path to fill a picture and makes no GL call.
 */
#include "engine/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/BakedFont.h"
#include "engine/render/GlApi.h"

namespace mb {

struct FontAtlas::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes before its library, because FT_Done_FreeType also frees the faces that are still
  // open.
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

FontAtlas::FontAtlas()
    : ft_(std::make_unique<Library>()),
      pixels_(static_cast<std::size_t>(kTextureSize) * kTextureSize, 0) {}

FontAtlas::~FontAtlas() {
  if (texture_) gl::DeleteTextures(1, &texture_);
}

bool FontAtlas::Open(const FontFile& file, std::string& error) {
  if (!ft_->library && FT_Init_FreeType(&ft_->library) != 0) {
    error = "The font library could not start.";
    return false;
  }
  if (FT_New_Face(ft_->library, file.path.c_str(), file.faceIndex, &ft_->face) != 0) {
    error = "The font \"" + file.path + "\" could not be read; install fonts-wqy-microhei.";
    ft_->face = nullptr;
    return false;
  }
  FT_Select_Charmap(ft_->face, FT_ENCODING_UNICODE);
  return true;
}

bool FontAtlas::IsOpen() const { return ft_->face != nullptr; }

FontMetrics FontAtlas::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  FontMetrics m;
  if (!IsOpen()) return m;
  if (currentSize_ != pixelSize) {
    FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
  }
  const FT_Size_Metrics& sm = ft_->face->size->metrics;
  // FreeType gives these in 64ths of a pixel, with the descender negative below the baseline: -192
  // becomes 3.
  m.ascender = static_cast<float>(sm.ascender) / 64.0f;
  m.descender = -static_cast<float>(sm.descender) / 64.0f;
  m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  return m;
}

// Fills shelves from left to right and opens a new one below the tallest glyph of the last when a
// row is full. One empty pixel separates neighbours, so linear filtering does not mix them: a
// glyph 10 wide at x 1 puts the next at 12. On false, x and y are left alone, though the shelf may
// have moved on.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
  if (shelfX_ + width + 1 > kTextureSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + 1 > kTextureSize || width + 2 > kTextureSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + 1;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void FontAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  dirtyMinY_ = 0;
  // The whole picture counts as changed, so the next upload also wipes the old glyphs from the
  // texture.
  dirtyMaxY_ = kTextureSize;
  ++generation_;
}

const GlyphInfo& FontAtlas::Glyph(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  const auto key = std::make_pair(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphInfo info;
  // Called for its side effect: FT_Load_Char renders at whatever size the face was last set to.
  Metrics(pixelSize);
  if (IsOpen() && FT_Load_Char(ft_->face, codepoint, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = ft_->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    info.width = static_cast<int>(bm.width);
    info.height = static_cast<int>(bm.rows);
    info.bearingX = slot->bitmap_left;
    info.bearingY = slot->bitmap_top;
    info.advance = static_cast<float>(slot->advance.x) / 64.0f;
    int x = 0, y = 0;
    if (info.width > 0 && info.height > 0 && !Place(info.width, info.height, x, y)) {
      // The atlas is full, so start over and try once more. The bitmap sits in FreeType's slot and
      // outlives the reset; references returned earlier do not. A glyph too large even for an
      // empty atlas gets size zero but keeps its advance.
      Reset();
      if (!Place(info.width, info.height, x, y)) info.width = info.height = 0;
    }
    if (info.width > 0 && info.height > 0) {
      for (int row = 0; row < info.height; ++row) {
        std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * kTextureSize + x],
                    bm.buffer + row * bm.pitch, static_cast<std::size_t>(info.width));
      }
      dirtyMinY_ = std::min(dirtyMinY_, y);
      dirtyMaxY_ = std::max(dirtyMaxY_, y + info.height);
      const float s = 1.0f / kTextureSize;
      info.u0 = x * s;
      info.v0 = y * s;
      info.u1 = (x + info.width) * s;
      info.v1 = (y + info.height) * s;
    }
  }
  // A character that failed to load is stored too, with its fields at zero, so it is not tried
  // again before the next reset.
  return glyphs_.emplace(key, info).first->second;
}

void FontAtlas::BindTexture(unsigned unit) {
  gl::ActiveTexture(GL_TEXTURE0 + unit);
  if (!texture_) {
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED,
                   GL_UNSIGNED_BYTE, pixels_.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // An empty range, its minimum above its maximum, lets the next glyph set both ends: at y 1 and
    // 12 high it gives 1 and 13, the end being exclusive.
    dirtyMinY_ = kTextureSize;
    dirtyMaxY_ = 0;
    return;
  }
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  if (dirtyMaxY_ > dirtyMinY_) {
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, kTextureSize, dirtyMaxY_ - dirtyMinY_,
                      GL_RED, GL_UNSIGNED_BYTE,
                      &pixels_[static_cast<std::size_t>(dirtyMinY_) * kTextureSize]);
    dirtyMinY_ = kTextureSize;
    dirtyMaxY_ = 0;
  }
}

bool FontAtlas::Bake(const std::u32string& codepoints, const std::vector<int>& sizes,
                     BakedFont& out, std::string& error) {
  Reset();
  // Read after the Reset above, so that a later difference means Glyph ran out of room and wiped
  // glyphs already listed in `out`.
  const std::uint64_t generation = generation_;
  out = BakedFont{};
  out.width = kTextureSize;
  for (int size : sizes) {
    out.sizes.push_back(size);
    out.metrics.push_back(Metrics(size));
    for (char32_t c : codepoints) {
      const GlyphInfo& g = Glyph(c, size);
      BakedGlyph b{c, size, static_cast<int>(std::lround(g.u0 * kTextureSize)),
                   static_cast<int>(std::lround(g.v0 * kTextureSize)), g.width, g.height,
                   g.bearingX, g.bearingY, g.advance};
      out.glyphs.push_back(b);
    }
  }
  if (generation_ != generation) {
    error = "The glyphs do not fit in one " + std::to_string(kTextureSize) + " pixel atlas.";
    return false;
  }
  // Rows below the last shelf are cut off: a shelf at 40 that is 20 high gives 61 rows.
  out.height = std::min(kTextureSize, shelfY_ + shelfHeight_ + 1);
  out.pixels.assign(pixels_.begin(),
                    pixels_.begin() + static_cast<std::ptrdiff_t>(out.height) * kTextureSize);
  return true;
}

}  // namespace mb
