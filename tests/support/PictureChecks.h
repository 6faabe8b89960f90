#pragma once
// Checks on rendered pictures shared by the picture tests: is a pixel near a color, and what
// share of a band of rows is.

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace mb::test {

inline bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance;
}

/// Share of the pixels in rows [top, bottom) (fractions of the height from the top) near `color`.
inline float Share(const PixelImage& image, Color color, float top, float bottom, float tolerance) {
  long hits = 0, total = 0;
  for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y) {
    for (int x = 0; x < image.width; ++x, ++total) hits += Near(image.At(x, y), color, tolerance);
  }
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

}  // namespace mb::test
