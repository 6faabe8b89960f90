#pragma once
// The page's touches, mouse and keys as the engine's raw input events (emscripten only).
// Positions (the canvas fills the page) become drawable pixels with a bottom-left origin,
// as from the SDL window. A mouse event that the browser makes up after a touch is dropped, so each contact counts
// once; Escape (the browser's back key) is the back key.

#include <vector>

#include "engine/input/InputEvent.h"

namespace mb {

class BrowserCanvas;

class BrowserEvents {
 public:
  /// Listens on the canvas and the window until destroyed.
  explicit BrowserEvents(const BrowserCanvas& canvas);
  BrowserEvents(const BrowserEvents&) = delete;
  BrowserEvents& operator=(const BrowserEvents&) = delete;
  ~BrowserEvents();

  /// The events since the last call, in order; whether a touch came among them.
  std::vector<InputEvent>& Take() { return events_; }
  bool SawTouch() const { return sawTouch_; }
  /// True once the player touched, clicked or pressed a key: the moment sound may start.
  bool HasUserGesture() const { return gesture_; }

  // Called by the browser's listeners.
  void OnTouch(int type, const void* event);
  void OnMouse(int type, const void* event);
  void OnKey(const void* event);

 private:
  /// Registers the page's touch, mouse and key callbacks for this object, or removes them.
  void Listen(bool on);
  Vec2 ToPixels(double cssX, double cssY) const;

  const BrowserCanvas& canvas_;
  std::vector<InputEvent> events_;
  double lastTouchTime_ = -1e9;
  bool sawTouch_ = false;
  bool gesture_ = false;
  bool mouseDown_ = false;
};

}  // namespace mb
