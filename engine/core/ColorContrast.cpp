/*
 * Decodes sRGB to linear light, weighs the channels into a luminance and compares two of those;
 * ReadableOn repeats that measurement while stepping a color toward black or white.
 */
#include "engine/core/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace mb {
namespace {

float Linear(float srgb) {
  const float c = std::clamp(srgb, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

constexpr int kMixSteps = 40;

}  // namespace

float RelativeLuminance(Color color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Larger over smaller, so the argument order does not matter and the result is at least 1.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableOn(Color preferred, Color background, float minimum) {
  if (ContrastRatio(preferred, background) >= minimum) return preferred;
  const Color black = Color::Black().WithAlpha(preferred.a);
  const Color white = Color::White().WithAlpha(preferred.a);
  const Color toward = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
  // Steps of 1/40 end at 39/40; the full step is `toward` itself, returned below even if `minimum`
  // is out of reach.
  for (int i = 1; i < kMixSteps; ++i) {
    const Color mixed = Lerp(preferred, toward, static_cast<float>(i) / kMixSteps);
    if (ContrastRatio(mixed, background) >= minimum) return mixed;
  }
  return toward;
}

}  // namespace mb
