#pragma once
// Where a window opens and how large: a window taller or wider than the display's usable area
// (the screen less its panels) would open with its top or bottom off the screen, so it is
// made smaller, keeping its shape, and centred in that area.

namespace mb {

/// Pixels on the desktop, top-left origin (as the display server counts them).
struct PixelBox {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool operator==(const PixelBox&) const = default;
};

/// The window manager's frame round the drawable area (title bar on top), in pixels.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

/// The drawable area of a window asked for at `width` x `height` on a display whose usable
/// area is `usable`: that size when it fits with its borders, else the largest of the same
/// shape that does; centred in the usable area, borders included.
PixelBox FitWindow(int width, int height, const PixelBox& usable, const WindowBorders& borders = {});

}  // namespace mb
