#pragma once
// Raw input events as a platform layer reports them, before the engine turns them into
// per-frame state. Positions are screen pixels with the origin at the bottom-left corner and
// y up (the window layer flips SDL's top-left coordinates with ScreenPointFromTopLeft).

#include "engine/core/Math.h"

namespace mb {

enum class InputEventType {
  PointerDown,   ///< primary mouse button pressed at `position`
  PointerMove,   ///< mouse moved to `position`
  PointerUp,     ///< primary mouse button released at `position`
  PointerLeave,  ///< the mouse left the window
  TouchBegin,    ///< finger `touchId` touched at `position`
  TouchMove,     ///< finger `touchId` moved to `position`
  TouchEnd,      ///< finger `touchId` lifted at `position`
  TouchCancel,   ///< the system took finger `touchId` away (a call, a gesture)
  BackKey,       ///< the back key: Escape on the desktop, the Android back key
  ScreenResize,  ///< the drawable area is now `width` x `height` pixels
};

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 position;    ///< screen pixels, bottom-left origin
  int touchId = 0;  ///< finger id for touch events
  int width = 0;    ///< pixels, for ScreenResize
  int height = 0;   ///< pixels, for ScreenResize

  static InputEvent PointerDown(Vec2 p) { return {InputEventType::PointerDown, p}; }
  static InputEvent PointerMove(Vec2 p) { return {InputEventType::PointerMove, p}; }
  static InputEvent PointerUp(Vec2 p) { return {InputEventType::PointerUp, p}; }
  static InputEvent PointerLeave() { return {InputEventType::PointerLeave, {}}; }
  static InputEvent TouchBegin(int id, Vec2 p) { return {InputEventType::TouchBegin, p, id}; }
  static InputEvent TouchMove(int id, Vec2 p) { return {InputEventType::TouchMove, p, id}; }
  static InputEvent TouchEnd(int id, Vec2 p) { return {InputEventType::TouchEnd, p, id}; }
  static InputEvent TouchCancel(int id) { return {InputEventType::TouchCancel, {}, id}; }
  static InputEvent BackKey() { return {InputEventType::BackKey, {}}; }
  static InputEvent ScreenResize(int w, int h) {
    return {InputEventType::ScreenResize, {}, 0, w, h};
  }
};

/// Converts a window position with a top-left origin and y down (SDL's) to screen pixels.
constexpr Vec2 ScreenPointFromTopLeft(float x, float yDown, int screenHeight) {
  return {x, static_cast<float>(screenHeight) - yDown};
}

}  // namespace mb
