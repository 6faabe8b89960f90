/*
 * Writes and reads a glyph atlas as one binary file: magic, picture dimensions and counts, then
 * the metrics per size, the glyph records and finally the raw pixels. Saving and loading go
 * through these parts in the same order with the same field widths, so a change to one side needs
 * the same change on the other. Both carry an ok flag that stops further file access after the
 * first failure.
 */
#include "engine/render/BakedFont.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace mb {
namespace {

constexpr char kMagic[8] = {'M', 'B', 'G', 'L', 'Y', 'P', 'H', '1'};
// Far beyond any real atlas: a damaged count must not make us allocate gigabytes.
constexpr std::uint32_t kMostItems = 1u << 24;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Copies the bytes as they lie in memory, in the machine's byte order. Callers cast integers to a
// fixed-width type first so that the field size does not depend on the platform.
template <typename T>
bool Put(std::FILE* f, const T& value) { return std::fwrite(&value, sizeof value, 1, f) == 1; }
template <typename T>
bool Take(std::FILE* f, T& value) { return std::fread(&value, sizeof value, 1, f) == 1; }

bool PutGlyph(std::FILE* f, const BakedGlyph& g) {
  // The order here is the index order TakeGlyph uses; advance follows separately because it is a
  // float.
  const std::int32_t ints[] = {static_cast<std::int32_t>(g.codepoint), g.size, g.x, g.y,
                               g.width, g.height, g.bearingX, g.bearingY};
  return std::fwrite(ints, sizeof ints, 1, f) == 1 && Put(f, g.advance);
}

bool TakeGlyph(std::FILE* f, const BakedFont& font, BakedGlyph& g) {
  std::int32_t ints[8];
  if (std::fread(ints, sizeof ints, 1, f) != 1 || !Take(f, g.advance)) return false;
  g.codepoint = static_cast<char32_t>(ints[0]);
  g.size = ints[1];
  g.x = ints[2], g.y = ints[3], g.width = ints[4], g.height = ints[5];
  g.bearingX = ints[6], g.bearingY = ints[7];
  return g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 && g.x + g.width <= font.width &&
         g.y + g.height <= font.height;
}

}  // namespace

bool SaveBakedFont(const BakedFont& font, const std::string& path, std::string& error) {
  File f(std::fopen(path.c_str(), "wb"), &std::fclose);
  // The && chain tests f first, so a failed fopen never reaches fwrite with a null file.
  bool ok = f && std::fwrite(kMagic, sizeof kMagic, 1, f.get()) == 1 &&
            Put(f.get(), static_cast<std::int32_t>(font.width)) &&
            Put(f.get(), static_cast<std::int32_t>(font.height)) &&
            Put(f.get(), static_cast<std::uint32_t>(font.sizes.size())) &&
            Put(f.get(), static_cast<std::uint32_t>(font.glyphs.size()));
  // Needs at least as many metrics as sizes, since both are read with the same index.
  for (std::size_t i = 0; ok && i < font.sizes.size(); ++i) {
    const FontMetrics& m = font.metrics[i];
    ok = Put(f.get(), static_cast<std::int32_t>(font.sizes[i])) && Put(f.get(), m.ascender) &&
         Put(f.get(), m.descender) && Put(f.get(), m.lineHeight);
  }
  for (const BakedGlyph& g : font.glyphs) ok = ok && PutGlyph(f.get(), g);
  // fwrite returns 0 for a zero-sized item, which would look like a failure for an empty picture.
  ok = ok && (font.pixels.empty() ||
              std::fwrite(font.pixels.data(), font.pixels.size(), 1, f.get()) == 1);
  // fclose flushes buffered data, so a full disk may show up only here. release() gives up
  // ownership first, or the File deleter would close the file a second time.
  if (ok && std::fclose(f.release()) == 0) return true;
  error = "The glyph atlas " + path + " could not be written: " + std::strerror(errno) + ".";
  return false;
}

std::optional<BakedFont> LoadBakedFont(const std::string& path, std::string& error) {
  File f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    error = "The glyph atlas " + path + " could not be opened: " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  BakedFont font;
  char magic[sizeof kMagic];
  std::int32_t width = 0, height = 0;
  std::uint32_t sizes = 0, glyphs = 0;
  // The counts are checked before anything is sized by them: at most 255 sizes, fewer than
  // 16,777,216 glyphs, and a picture of up to 8192 x 8192, which is 67,108,864 bytes.
  bool ok = std::fread(magic, sizeof magic, 1, f.get()) == 1 &&
            std::memcmp(magic, kMagic, sizeof kMagic) == 0 && Take(f.get(), width) &&
            Take(f.get(), height) && Take(f.get(), sizes) && Take(f.get(), glyphs) &&
            width > 0 && height > 0 && width <= 8192 && height <= 8192 && sizes < 256 &&
            glyphs < kMostItems;
  for (std::uint32_t i = 0; ok && i < sizes; ++i) {
    std::int32_t size = 0;
    FontMetrics m;
    ok = Take(f.get(), size) && Take(f.get(), m.ascender) && Take(f.get(), m.descender) &&
         Take(f.get(), m.lineHeight);
    font.sizes.push_back(size);
    font.metrics.push_back(m);
  }
  // Set before the glyph loop, because TakeGlyph compares each glyph's rectangle with these
  // dimensions.
  font.width = width;
  font.height = height;
  for (std::uint32_t i = 0; ok && i < glyphs; ++i) {
    BakedGlyph g;
    ok = TakeGlyph(f.get(), font, g);
    font.glyphs.push_back(g);
  }
  if (ok) {
    // One byte per pixel, so 512 x 256 needs 131,072 bytes; a file that ends sooner makes the
    // single-item fread return 0 and the load fail.
    font.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ok = std::fread(font.pixels.data(), font.pixels.size(), 1, f.get()) == 1;
  }
  if (ok) return font;
  error = "The glyph atlas " + path + " is damaged or not a glyph atlas; bake it again.";
  return std::nullopt;
}

}  // namespace mb
