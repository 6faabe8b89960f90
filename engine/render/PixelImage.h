#pragma once
// An RGBA picture in memory, top row first: what a screenshot reads back from the GPU.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mb {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, top row first

  /// The pixel at (x, y), y from the top; components 0..1.
  Color At(int x, int y) const;
};

/// Reads the bound framebuffer's color, flips it to top-row-first and makes it opaque.
PixelImage ReadFramebuffer(int width, int height);

/// Writes the picture as an opaque PNG; false with a sentence in `error` on failure.
bool WritePng(const PixelImage& image, const std::string& path, std::string& error);

}  // namespace mb
