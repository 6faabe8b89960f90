/*
 * Fits a window and its borders into the usable screen area: a size too large shrinks in
 * proportion, a smaller one stays, and the result is centred.
 */
#include "engine/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace mb {

PixelBox FitWindow(int width, int height, const PixelBox& usable, const WindowBorders& borders) {
  const int roomWidth = std::max(usable.width - borders.left - borders.right, 1);
  const int roomHeight = std::max(usable.height - borders.top - borders.bottom, 1);
  PixelBox box{0, 0, std::max(width, 1), std::max(height, 1)};
  if (box.width > roomWidth || box.height > roomHeight) {
    // The tighter side sets one scale for both: 1600x900 in a room of 1200x800 takes 0.75, not
    // 0.889, and becomes 1200x675.
    const double scale = std::min(static_cast<double>(roomWidth) / box.width,
                                  static_cast<double>(roomHeight) / box.height);
    // Rounded down, so that the window never overhangs the area by a pixel.
    box.width = std::clamp(static_cast<int>(std::floor(box.width * scale)), 1, roomWidth);
    box.height = std::clamp(static_cast<int>(std::floor(box.height * scale)), 1, roomHeight);
  }
  box.x = usable.x + borders.left + (roomWidth - box.width) / 2;
  box.y = usable.y + borders.top + (roomHeight - box.height) / 2;
  return box;
}

}  // namespace mb
