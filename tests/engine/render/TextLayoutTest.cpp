/*
 * Lays out short texts with a real font and checks the glyph quads, wrapping and anchoring, then
 * decodes malformed UTF-8. The layout tests share a fixture that opens the atlas anew for each
 * test, and expected positions come from measured advances and block sizes, so they don't depend
 * on one font's exact metrics. The decoding test needs no atlas and runs even where no font opens.
 */
#include <gtest/gtest.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace mb {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A skip in SetUp also keeps the test body from running, so no test uses an unopened atlas.
    if (!atlas.Open(FontFile{}, error)) GTEST_SKIP() << error;
  }
  FontAtlas atlas;
};

TEST_F(TextLayoutTest, ChineseGlyphsExistInTheDefaultFont) {
  for (char32_t c : DecodeUtf8("关卡点击开始游戏不用了，谢谢")) {
    const GlyphInfo& g = atlas.Glyph(c, 40);
    EXPECT_GT(g.width, 0) << static_cast<unsigned>(c);
    EXPECT_GT(g.advance, 20) << static_cast<unsigned>(c);
  }
  // The space draws nothing but moves the pen.
  const TextBlock block = LayoutText(atlas, "关卡 1", Rect{0, 0, 500, 100}, {.pixelSize = 40});
  // Four characters give three quads, as the space has none.
  EXPECT_EQ(block.quads.size(), 3u);
}

TEST_F(TextLayoutTest, CjkTextWrapsAtTheBoxWidthAndLatinWrapsBetweenWords) {
  const TextStyle style{.pixelSize = 40};
  const float glyph = atlas.Glyph(U'点', 40).advance;
  // Room for 3.5 glyphs puts three on each line, so quads[3] starts the second.
  const TextBlock wrapped = LayoutText(atlas, "点击开始游戏", Rect{0, 0, glyph * 3.5f, 400}, style);
  ASSERT_EQ(wrapped.quads.size(), 6u);
  EXPECT_LE(wrapped.size.x, glyph * 3.5f);
  EXPECT_LT(wrapped.quads[3].y1, wrapped.quads[2].y0);  // second line below the first
  const TextBlock words = LayoutText(atlas, "tap here", Rect{0, 0, 100, 400}, style);
  // Seven letters without the space: quads[3] is the "h".
  ASSERT_EQ(words.quads.size(), 7u);
  EXPECT_LT(words.quads[3].y1, words.quads[0].y0 + 1);  // "here" on the second line
  EXPECT_NEAR(words.quads[3].x0, words.quads[0].x0, 4);
}

TEST_F(TextLayoutTest, AnchorsPlaceTheBlockInTheBox) {
  const Rect box{100, 200, 400, 300};
  struct Case {
    TextAnchor anchor;
    float x, y;  // expected block centre
  };
  const TextBlock probe = LayoutText(atlas, "关卡", box, {.pixelSize = 40});
  const float w = probe.size.x, h = probe.size.y;
  // The box spans x 100 to 500 and y 200 to 500 with y up, so its upper edge is 500.
  const Case cases[] = {{TextAnchor::MiddleCenter, 300, 350},
                        {TextAnchor::UpperLeft, 100 + w / 2, 500 - h / 2},
                        {TextAnchor::LowerRight, 500 - w / 2, 200 + h / 2}};
  for (const Case& c : cases) {
    const TextBlock b = LayoutText(atlas, "关卡", box, {.pixelSize = 40, .anchor = c.anchor});
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : b.quads) {
      x0 = std::min(x0, q.x0), x1 = std::max(x1, q.x1), y0 = std::min(y0, q.y0), y1 = std::max(y1, q.y1);
    }
    // Ink sits inside the line box, so its centre is near the block's centre.
    EXPECT_NEAR((x0 + x1) / 2, c.x, 6) << static_cast<int>(c.anchor);
    EXPECT_NEAR((y0 + y1) / 2, c.y, 10) << static_cast<int>(c.anchor);
  }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xe5\x85\xb3"), (std::u32string{U'a', U'关'}));
  // A sequence cut short yields one replacement for each of its bytes.
  EXPECT_EQ(DecodeUtf8("\xe5\x85"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
  // The literal is split because "b" would otherwise be read as another hex digit.
  EXPECT_EQ(DecodeUtf8("\xff" "b"), (std::u32string{U'\uFFFD', U'b'}));
}

}  // namespace
}  // namespace mb
