// A window never opens larger than the display's usable area: the phone's 540 x 1170 on the
// displays of laptops and of the play-test (1024 pixels high) is made smaller with its
// shape kept, a size that fits is kept to the pixel, and either is centred in the area
// (below a top panel, inside the window manager's frame).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/WindowFit.h"

namespace mb {
namespace {

struct FitCase {
  const char* what;
  int width, height;
  PixelBox usable;
  WindowBorders borders;
  PixelBox expected;
};

const FitCase kCases[] = {
    {"the phone on a 1024-pixel display", 540, 1170, {0, 0, 1280, 1024}, {}, {404, 0, 472, 1024}},
    {"the phone on a 768-pixel laptop", 540, 1170, {0, 0, 1366, 768}, {}, {506, 0, 354, 768}},
    {"the phone under a 1080-pixel display's top panel and frame", 540, 1170, {0, 32, 1920, 1048},
     {30, 2, 2, 2}, {726, 62, 468, 1016}},
    {"the phone on a display tall enough", 540, 1170, {0, 0, 1440, 2560}, {}, {450, 695, 540, 1170}},
    {"a size that fits to the pixel", 472, 1024, {0, 0, 1280, 1024}, {}, {404, 0, 472, 1024}},
    {"a tablet asked for on a 1024-pixel display", 1536, 2048, {0, 0, 1280, 1024}, {}, {256, 0, 768, 1024}},
    {"a landscape window wider than the display", 1920, 1080, {0, 0, 1366, 768}, {}, {0, 0, 1365, 768}},
    {"a second display's area to the right", 540, 1170, {1920, 0, 1280, 1024}, {}, {2324, 0, 472, 1024}},
};

TEST(WindowFitTest, TheWindowFitsTheUsableAreaKeepingItsShape) {
  for (const FitCase& c : kCases) {
    const PixelBox box = FitWindow(c.width, c.height, c.usable, c.borders);
    EXPECT_EQ(box, c.expected) << c.what << ": " << box.x << "," << box.y << " " << box.width << "x" << box.height;
    // Inside the area, frame included.
    EXPECT_GE(box.x - c.borders.left, c.usable.x) << c.what;
    EXPECT_GE(box.y - c.borders.top, c.usable.y) << c.what;
    EXPECT_LE(box.x + box.width + c.borders.right, c.usable.x + c.usable.width) << c.what;
    EXPECT_LE(box.y + box.height + c.borders.bottom, c.usable.y + c.usable.height) << c.what;
    // The same shape, to the pixel's rounding.
    EXPECT_NEAR(static_cast<double>(box.width) / box.height, static_cast<double>(c.width) / c.height,
                1.0 / box.height + 1.0 / box.width)
        << c.what;
  }
}

}  // namespace
}  // namespace mb
