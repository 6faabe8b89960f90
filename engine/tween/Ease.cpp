/*
 * Computes easing curves as pure functions of the time fraction, with no shared state. Evaluate
 * settles the end points and passes times strictly between 0 and 1 to EvaluateInside, which picks
 * the formula. Many Out curves are the In curve turned round, 1 - f(1 - t), and many InOut curves
 * run the In form at half size up to t = 0.5 and the Out form after it. Several formulas miss 0 or
 * 1 slightly at the ends, so they rely on Evaluate for exact values.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace mb {
namespace {

constexpr float kHalfPi = kPi * 0.5f;

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// The polynomial families differ only by their power.
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPower(float t, int n) {
  if (t < 0.5f) return Power(2, n - 1) * Power(t, n);
  return 1 - Power(-2 * t + 2, n) * 0.5f;
}

// Four parabolas that meet at height 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1
// / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375, each dip a quarter as deep as the one
// before.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

struct ElasticShape {
  float amplitude;
  float period;
  float shift;  // phase offset so the curve leaves 0 (or reaches 1) smoothly
};

// The shift is chosen so that amplitude * sin(shift * 2 pi / period) is 1, which makes OutElastic
// start at 1 - 1 = 0. Amplitude 2 with period 0.3 gives asin(0.5) = pi / 6 and a shift of 0.025.
// Amplitudes up to 1 take the early return, as asin(1 / a) has no value below 1; a quarter period
// is what the formula gives at exactly 1.
ElasticShape MakeElastic(const EaseParams& params, float defaultPeriod) {
  const float period = params.period > 0 ? params.period : defaultPeriod;
  if (params.amplitude <= 1) return {1, period, period / 4};
  const float a = params.amplitude;
  return {a, period, period / (2 * kPi) * std::asin(1 / a)};
}

// The swing grows as 2^(10u) toward the end. At t = 0 that factor is still about 0.001, not 0.
float InElastic(float t, const ElasticShape& s) {
  const float u = t - 1;
  return -s.amplitude * std::exp2(10 * u) * std::sin((u - s.shift) * 2 * kPi / s.period);
}
float OutElastic(float t, const ElasticShape& s) {
  return 1 + s.amplitude * std::exp2(-10 * t) * std::sin((t - s.shift) * 2 * kPi / s.period);
}
float InOutElastic(float t, const ElasticShape& s) {
  if (t < 0.5f) return 0.5f * InElastic(2 * t, s);
  return 0.5f + 0.5f * OutElastic(2 * t - 1, s);
}

// Dips below 0 before rising: with s = 1.70158 the lowest point is about -0.1, near t = 0.42.
float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
float OutBack(float t, float s) { return 1 - InBack(1 - t, s); }
float InOutBack(float t, float overshoot) {
  // Each half is drawn at half height, which would halve the overshoot too; the larger s brings it
  // back to about 10% at the default.
  const float s = overshoot * 1.525f;
  if (t < 0.5f) return 0.5f * InBack(2 * t, s);
  return 0.5f + 0.5f * OutBack(2 * t - 1, s);
}

// Gives 2^-10, about 0.001, at t = 0; Evaluate returns the exact 0 there.
float InExpo(float t) { return std::exp2(10 * t - 10); }
float OutExpo(float t) { return 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
  if (t < 0.5f) return std::exp2(20 * t - 10) * 0.5f;
  return (2 - std::exp2(-20 * t + 10)) * 0.5f;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root would be of a negative number,
// so t must be in range.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t) {
  if (t < 0.5f) return 0.5f * InCirc(2 * t);
  return 0.5f + 0.5f * OutCirc(2 * t - 1);
}

float EvaluateInside(Ease ease, float t, const EaseParams& p) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InElastic: return InElastic(t, MakeElastic(p, 0.3f));
    case Ease::OutElastic: return OutElastic(t, MakeElastic(p, 0.3f));
    case Ease::InOutElastic: return InOutElastic(t, MakeElastic(p, 0.45f));
    case Ease::InBack: return InBack(t, p.overshoot);
    case Ease::OutBack: return OutBack(t, p.overshoot);
    case Ease::InOutBack: return InOutBack(t, p.overshoot);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // Both halves use OutBounce at double speed and half height, the first one mirrored; at t =
      // 0.5 they meet at 0.5.
      return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
  }
  // Reached only by a value that is none of the enumerators, which then runs linearly.
  return t;
}

}  // namespace

// A NaN time fails the test t > 0 and so gives 0.
float Evaluate(Ease ease, float t, const EaseParams& params) {
  // Exact end points whatever the rounding inside a curve: a finished tween lands on its value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return EvaluateInside(ease, t, params);
}

const char* GetEaseName(Ease ease) {
  // Indexed by the enumerator's value, so the names must keep the order of Ease; a curve added
  // there needs its name at the same place here.
  static const char* const kNames[kEaseCount] = {
      "Linear",
      "InSine", "OutSine", "InOutSine",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InElastic", "OutElastic", "InOutElastic",
      "InBack", "OutBack", "InOutBack",
      "InBounce", "OutBounce", "InOutBounce",
  };
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? kNames[index] : "?";
}

}  // namespace mb
