/*
 * Bakes glyphs from a live font atlas, saves them to a temporary file and compares what loads back
 * with what the atlas itself reports. Damaged files and glyph sets too large for one atlas must
 * fail with a message that says why. Each test opens its own atlas, and is skipped when the font
 * cannot be opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/BakedFont.h"
#include "engine/render/FontAtlas.h"

namespace mb {
namespace {

class BakedFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!atlas.Open(FontFile{}, error)) GTEST_SKIP() << error;
    // The process id keeps test processes running side by side from sharing a file.
    path = (std::filesystem::temp_directory_path() /
            ("magbead-baked-" + std::to_string(::getpid()) + ".atlas"))
               .string();
  }
  // Tests that save nothing pass through here too; removing a path that does not exist returns
  // false and does not throw.
  void TearDown() override { std::filesystem::remove(path); }
  FontAtlas atlas;
  std::string path;
};

TEST_F(BakedFontTest, BakedGlyphsReadBackWithTheFreeTypeMetricsAndPixels) {
  BakedFont baked;
  std::string error;
  ASSERT_TRUE(atlas.Bake(U"A关卡", {20, 40}, baked, error)) << error;
  ASSERT_TRUE(SaveBakedFont(baked, path, error)) << error;
  const std::optional<BakedFont> back = LoadBakedFont(path, error);
  ASSERT_TRUE(back) << error;
  // Three characters at two sizes make six glyphs.
  ASSERT_EQ(back->glyphs.size(), 6u);
  EXPECT_EQ(back->pixels, baked.pixels);
  EXPECT_EQ(back->height, baked.height);
  for (std::size_t i = 0; i < back->glyphs.size(); ++i) {
    const BakedGlyph& g = back->glyphs[i];
    const GlyphInfo& live = atlas.Glyph(g.codepoint, g.size);
    EXPECT_EQ(g.width, live.width);
    EXPECT_EQ(g.bearingY, live.bearingY);
    EXPECT_FLOAT_EQ(g.advance, live.advance);
    // The bitmap is in the picture where the glyph says: some ink inside its rectangle.
    int ink = 0;
    // Pixels lie row by row, so the index is y * width + x: in a picture 256 wide, the pixel at x
    // 3, y 2 is number 515.
    for (int y = g.y; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) ink += back->pixels[static_cast<std::size_t>(y) * back->width + x];
    }
    EXPECT_GT(ink, 0) << static_cast<unsigned>(g.codepoint) << " at " << g.size;
  }
  // Metrics follow the order of the sizes passed to Bake, so index 1 belongs to size 40.
  EXPECT_FLOAT_EQ(back->metrics[1].lineHeight, atlas.Metrics(40).lineHeight);
}

TEST_F(BakedFontTest, ATruncatedOrForeignFileIsRefusedByName) {
  BakedFont baked;
  std::string error;
  ASSERT_TRUE(atlas.Bake(U"AB", {20}, baked, error)) << error;
  ASSERT_TRUE(SaveBakedFont(baked, path, error)) << error;
  // Cutting the tail leaves the start of the file intact, so the loader has to notice missing data
  // and not just a wrong beginning.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 10);
  EXPECT_FALSE(LoadBakedFont(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  std::ofstream(path, std::ios::trunc) << "not an atlas at all";
  error.clear();
  EXPECT_FALSE(LoadBakedFont(path, error));
  EXPECT_NE(error.find("not a glyph atlas"), std::string::npos) << error;
}

TEST_F(BakedFontTest, GlyphsThatDoNotFitOneAtlasAreRefused) {
  std::u32string many;
  // The characters are all different, so none can share a glyph. At 96 by 96 each, 800 of them
  // would cover about 7.4 million pixels.
  for (char32_t c = 0x4E00; c < 0x4E00 + 800; ++c) many.push_back(c);
  BakedFont baked;
  std::string error;
  EXPECT_FALSE(atlas.Bake(many, {96}, baked, error));
  EXPECT_NE(error.find("do not fit"), std::string::npos) << error;
}

}  // namespace
}  // namespace mb
