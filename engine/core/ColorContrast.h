#pragma once
// Contrast of two colors as the web's accessibility guidelines (WCAG 2) measure it: the ratio
// of their relative luminances (each + 0.05), from 1 (the same) to 21 (black on white). Text
// needs 4.5 to be read easily. Colors are sRGB components 0..1; alpha is ignored.

#include "engine/core/Math.h"

namespace mb {

inline constexpr float kReadableContrast = 4.5f;

/// 0 for black, 1 for white.
float RelativeLuminance(Color color);
float ContrastRatio(Color a, Color b);
/// `preferred` when it reads on `background` with at least `minimum`; else the least change
/// of it (mixed toward black or toward white, whichever reads better) that does. Black or
/// white always reaches 4.5, so any minimum up to that is met.
Color ReadableOn(Color preferred, Color background, float minimum = kReadableContrast);

}  // namespace mb
