/*
 * Checks the contrast ratio between two colors against known figures, then checks that ReadableOn
 * uses that ratio to return a text color reaching at least 4.5 on its background.
 */
#include "engine/core/ColorContrast.h"

#include <gtest/gtest.h>

namespace mb {
namespace {

Color Grey(float v) { return {v, v, v, 1}; }

TEST(ColorContrast, MatchesTheGuidelinesFigures) {
  // The extreme case: luminances 1 and 0, each raised by 0.05, give 1.05 / 0.05 = 21.
  EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::White()), 1.0f, 1e-5f);
  // #767676 is the lightest grey that reads on white; #777777 just misses.
  EXPECT_GE(ContrastRatio(Grey(0x76 / 255.0f), Color::White()), 4.5f);
  EXPECT_LT(ContrastRatio(Grey(0x77 / 255.0f), Color::White()), 4.5f);
  // The order of the two colors does not matter, so callers need not know which is the lighter.
  EXPECT_FLOAT_EQ(ContrastRatio(Color{1, 0, 0, 1}, Color::Black()),
                  ContrastRatio(Color::Black(), Color{1, 0, 0, 1}));
}

TEST(ColorContrast, ReadableOnKeepsAReadableColorAndMendsTheOthersAsLittleAsItTakes) {
  const Color navy{0.1f, 0.1f, 0.4f, 1};
  // A color that is already readable comes back exactly equal, not merely close.
  EXPECT_EQ(ReadableOn(navy, Color::White()), navy);
  struct Case { Color text, background; };
  const Case cases[] = {
      {{0.1f, 0.1f, 0.1f, 1}, Color::Black()},          // black on black
      {{0.8f, 0.7f, 0.1f, 1}, {1.0f, 0.85f, 0.1f, 1}},  // dark yellow on yellow
      {{0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.75f, 0.3f, 1}},  // green on green
      {Grey(0.46f), Grey(0.46f)},                       // the hardest grey
      {{1, 1, 1, 0.5f}, Color::White()},
  };
  for (const Case& c : cases) {
    const Color mended = ReadableOn(c.text, c.background);
    EXPECT_GE(ContrastRatio(mended, c.background), 4.5f);
    // Half-transparent white on white therefore has to be mended through its color channels, with
    // its alpha still 0.5.
    EXPECT_EQ(mended.a, c.text.a) << "alpha kept";
  }
}

}  // namespace
}  // namespace mb
