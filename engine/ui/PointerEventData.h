#pragma once
// What a pointer handler is told about the primary pointer. The event system owns one and
// passes it to every call of the frame.

#include "engine/core/Math.h"

namespace mb {

class GameObject;

struct PointerEventData {
  Vec2 position;       ///< screen pixels, bottom-left origin
  Vec2 delta;          ///< pixels moved this frame
  Vec2 pressPosition;  ///< where the current or last press went down
  int button = 0;      ///< always the primary button
  GameObject* pointerCurrentRaycast = nullptr; ///< topmost raycast target under the pointer
  GameObject* pointerEnter = nullptr;    ///< the object the pointer is over (the last entered)
  GameObject* pointerPress = nullptr;    ///< the object that took the press (down handler or
                                         ///< click handler), while pressed
  GameObject* rawPointerPress = nullptr; ///< the object hit by the press, while pressed
  bool eligibleForClick = false;         ///< a release on the pressed object clicks
  double clickTime = 0;                  ///< real seconds of the last press
  int clickCount = 0;                    ///< presses in a row on the same object, each within
                                         ///< 0.3 s of the previous one

  /// A handler may mark the event as dealt with; the flag is cleared before each delivery.
  void Use() { used = true; }
  bool IsUsed() const { return used; }
  bool used = false;
};

}  // namespace mb
