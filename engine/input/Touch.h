#pragma once
// One finger on the screen, as the frame sees it.

#include "engine/core/Math.h"

namespace mb {

enum class TouchPhase {
  Began,       ///< touched down this frame
  Moved,       ///< moved this frame
  Stationary,  ///< on the screen, not moved this frame
  Ended,       ///< lifted this frame (gone next frame)
  Canceled,    ///< taken away by the system this frame (gone next frame)
};

struct Touch {
  int fingerId = -1;    ///< the platform's id, stable while the finger is down
  Vec2 position;        ///< screen pixels, bottom-left origin
  Vec2 deltaPosition;   ///< pixels moved since last frame; zero in the Began frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace mb
