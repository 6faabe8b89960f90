/*
 * Checks the pure easing functions without an engine: a curve, a time and optional shape
 * parameters go in, one float comes out. Some tests run over the whole enumeration and pin the end
 * points. Others compare hand-computed values, the symmetry between the in, out and in-out forms
 * of a family, and the effect of the shape parameters on the lowest point or on single samples. No
 * state is shared between tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

namespace mb {
namespace {

// Casts 0 to kEaseCount - 1 to Ease, so the enumerators must stay contiguous from zero and the
// count must match them.
std::vector<Ease> AllCurves() {
  std::vector<Ease> all;
  for (int i = 0; i < kEaseCount; ++i) all.push_back(static_cast<Ease>(i));
  return all;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : AllCurves()) {
    SCOPED_TRACE(GetEaseName(ease));
    // Exact comparison on purpose: times at or beyond either end must give precisely 0 or 1, with
    // no rounding residue.
    EXPECT_EQ(Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

// The clamped end points would hide a curve that jumps; just inside them it must be close.
TEST(Ease, EveryCurveIsContinuousAtItsEnds) {
  for (Ease ease : AllCurves()) {
    SCOPED_TRACE(GetEaseName(ease));
    EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Evaluate(ease, 1 - 1e-6f), 1.0f, 0.01f);
  }
}

struct Midpoint {
  Ease ease;
  float t;
  float expected;
};

// Spot values worked out by hand, such as InOutQuint at 0.75: 1 - 16 * 0.25^5 = 0.984375. InBack
// is negative here because it dips below its start.
TEST(Ease, KnownValues) {
  const Midpoint cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Midpoint& c : cases) {
    SCOPED_TRACE(GetEaseName(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "t = " << c.t;
  }
}

struct Family {
  Ease in, out, inOut;
};

const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// An out curve is its in curve turned by half a circle: OutQuad(0.5) = 1 - InQuad(0.5) = 0.75.
TEST(Ease, OutCurvesMirrorTheirInCurves) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(GetEaseName(f.out));
    for (float t = 0.05f; t < 1; t += 0.05f) {
      EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5f) << "t = " << t;
    }
  }
}

TEST(Ease, InOutCurvesAreHalfwayAtHalfTimeAndSymmetric) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(GetEaseName(f.inOut));
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
    // Only the first half is sampled, because each sum also covers the mirrored time 1 - t.
    for (float t = 0.05f; t < 0.5f; t += 0.05f) {
      EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1 - t), 1.0f, 1e-5f) << "t = " << t;
    }
  }
}

// Finds the minimum over 1001 evenly spaced times, both ends included. The result is at most 0,
// since the curves start there.
float Lowest(Ease ease, const EaseParams& params = {}) {
  float low = 1;
  for (int i = 0; i <= 1000; ++i) low = std::fmin(low, Evaluate(ease, i / 1000.0f, params));
  return low;
}

TEST(Ease, BackOvershootsByTenPercentAtTheDefault) {
  EXPECT_NEAR(Lowest(Ease::InBack), -0.1f, 0.002f);
  // A larger overshoot digs a deeper dip, and with none the curve does not go below its start.
  EXPECT_GT(Lowest(Ease::InBack), Lowest(Ease::InBack, {.overshoot = 3}));
  EXPECT_NEAR(Lowest(Ease::InBack, {.overshoot = 0}), 0.0f, 1e-6f);
}

TEST(Ease, ElasticParametersShapeTheWave) {
  // The default period is 0.3: the same curve as asking for it.
  for (float t = 0.05f; t < 1; t += 0.05f) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, t), Evaluate(Ease::OutElastic, t, {.period = 0.3f}));
  }
  EXPECT_LT(Lowest(Ease::InElastic, {.amplitude = 2}), Lowest(Ease::InElastic));
  // Amplitudes below 1 act as 1.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.2f, {.amplitude = 0.5f}),
                  Evaluate(Ease::OutElastic, 0.2f));
}

TEST(Ease, NamesMatchTheEnumerators) {
  EXPECT_STREQ(GetEaseName(Ease::Linear), "Linear");
  EXPECT_STREQ(GetEaseName(Ease::InOutQuad), "InOutQuad");
  EXPECT_STREQ(GetEaseName(Ease::InOutBounce), "InOutBounce");
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace mb
