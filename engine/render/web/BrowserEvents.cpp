/*
 * Turns browser callbacks into a queue of engine input events. The constructor registers plain
 * functions that receive this object as their user pointer and pass each event to OnTouch, OnMouse
 * or OnKey, which append to events_. The reader takes that list by reference and has to clear it
 * itself. The touch and gesture flags, once set, stay set.
 */
#include "engine/render/web/BrowserEvents.h"

#include <emscripten/html5.h>

#include <string>

#include "engine/render/web/BrowserCanvas.h"

namespace mb {
namespace {

// Browsers send compatibility mouse events shortly after a touch ends.
constexpr double kMouseAfterTouchMs = 800;

EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* e, void* self) {
  static_cast<BrowserEvents*>(self)->OnTouch(type, e);
  return EM_TRUE;  // no scrolling, no zoom, no made-up mouse events where the browser obeys
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* e, void* self) {
  static_cast<BrowserEvents*>(self)->OnMouse(type, e);
  return EM_TRUE;
}

// Only Escape is reported as handled, so the browser keeps its own action for the other keys.
EM_BOOL KeyCallback(int, const EmscriptenKeyboardEvent* e, void* self) {
  static_cast<BrowserEvents*>(self)->OnKey(e);
  return std::string(e->key) == "Escape" ? EM_TRUE : EM_FALSE;
}

}  // namespace

BrowserEvents::BrowserEvents(const BrowserCanvas& canvas) : canvas_(canvas) { Listen(true); }

// Reads the selector from the canvas again, so the canvas must outlive this object. Without the
// removal the browser would call into a destroyed object.
BrowserEvents::~BrowserEvents() { Listen(false); }

void BrowserEvents::Listen(bool on) {
  const char* target = canvas_.GetSelector().c_str();
  void* self = on ? this : nullptr;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_touchstart_callback(target, self, EM_TRUE, on ? TouchCallback : nullptr);
  emscripten_set_touchmove_callback(target, self, EM_TRUE, on ? TouchCallback : nullptr);
  emscripten_set_touchend_callback(target, self, EM_TRUE, on ? TouchCallback : nullptr);
  emscripten_set_touchcancel_callback(target, self, EM_TRUE, on ? TouchCallback : nullptr);
  emscripten_set_mousedown_callback(target, self, EM_TRUE, on ? MouseCallback : nullptr);
  // Moves and releases are followed outside the canvas too, so a drag that leaves it ends.
  emscripten_set_mousemove_callback(window, self, EM_TRUE, on ? MouseCallback : nullptr);
  emscripten_set_mouseup_callback(window, self, EM_TRUE, on ? MouseCallback : nullptr);
  emscripten_set_keydown_callback(window, self, EM_TRUE, on ? KeyCallback : nullptr);
}

// The event's CSS position is scaled by the ratio of the last FollowShownSize, and the drawable
// height is needed to turn the y axis over.
Vec2 BrowserEvents::ToPixels(double cssX, double cssY) const {
  const double r = canvas_.GetPixelRatio();
  return ScreenPointFromTopLeft(static_cast<float>(cssX * r), static_cast<float>(cssY * r),
                                canvas_.GetDrawableHeight());
}

void BrowserEvents::OnTouch(int type, const void* event) {
  const auto& e = *static_cast<const EmscriptenTouchEvent*>(event);
  sawTouch_ = true;
  gesture_ = true;
  lastTouchTime_ = emscripten_get_now();
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The browser lists the fingers that are still resting too; only those that changed belong to
    // this event.
    if (!t.isChanged) continue;
    // Clearing the top bit keeps the id from being negative: -1 becomes 2147483647. The same
    // finger gets the same id in all its events.
    const int id = static_cast<int>(t.identifier & 0x7fffffff);
    const Vec2 p = ToPixels(t.clientX, t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: events_.push_back(InputEvent::TouchBegin(id, p)); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: events_.push_back(InputEvent::TouchMove(id, p)); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: events_.push_back(InputEvent::TouchEnd(id, p)); break;
      default: events_.push_back(InputEvent::TouchCancel(id)); break;
    }
  }
}

void BrowserEvents::OnMouse(int type, const void* event) {
  const auto& e = *static_cast<const EmscriptenMouseEvent*>(event);
  // A mouse event 500 ms after the last touch is dropped, one after 900 ms counts. lastTouchTime_
  // starts far in the past, so a mouse works before there was a touch.
  if (emscripten_get_now() - lastTouchTime_ < kMouseAfterTouchMs) return;
  // Only the main button presses and releases; moves pass whatever their button field says.
  if (e.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;
  const Vec2 p = ToPixels(e.clientX, e.clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    gesture_ = true;
    mouseDown_ = true;
    events_.push_back(InputEvent::PointerDown(p));
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // Releases are heard on the whole window, so one whose press did not begin on the canvas is
    // ignored.
    if (!mouseDown_) return;
    mouseDown_ = false;
    events_.push_back(InputEvent::PointerUp(p));
  } else {
    events_.push_back(InputEvent::PointerMove(p));
  }
}

void BrowserEvents::OnKey(const void* event) {
  const auto& e = *static_cast<const EmscriptenKeyboardEvent*>(event);
  gesture_ = true;
  // Holding Escape down makes repeated key events, but only the first becomes a back key.
  if (!e.repeat && std::string(e.key) == "Escape") events_.push_back(InputEvent::BackKey());
}

}  // namespace mb
