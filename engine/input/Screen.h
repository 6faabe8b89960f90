#pragma once
// The size of the drawable area. Input owns the current value (a resize event changes it at
// the next frame); canvases read it from there to lay out the UI.

namespace mb {

struct Screen {
  /// Pixels. The default is the UI's reference resolution, so a headless run without a
  /// window lays out at scale 1.
  int width = 1242;
  int height = 2688;

  constexpr bool operator==(const Screen&) const = default;
};

}  // namespace mb
