#pragma once
// Per-frame input state: the primary pointer, the touches, the back key and the screen size.
//
// Raw events (InputEvent) are queued as they arrive and applied at the start of the next
// frame, so "down this frame" and "up this frame" are exact. Each frame takes at most one
// change of each thing: one press or release of the primary pointer, one phase change per
// finger, one back press. When an event would be a second change (a press and its release
// arriving within one frame), it and every later event wait for the next frame, keeping
// their order. So a press and release queued together read as down in one frame and up in
// the next; a touch that began and ended together reads Began, then Ended.
//
// The first finger on the screen is also the primary pointer: it presses, moves and
// releases button 0 as a mouse would. When it lifts, the primary pointer is free until a
// finger touches while none is down as primary. Fingers added meanwhile are touches only.
//
// Screen size lives here (GetScreen); a ScreenResize event changes it in event order.
//
// Lifetime: Install registers this object with an engine, which does not own it; keep it
// alive as long as the engine runs frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"

namespace mb {

class Input : public EngineSystem {
 public:
  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// Adds this as a system of `engine` and provides it (engine.Find<Input>()).
  void Install(Engine& engine);

  /// Queues an event for the next frame.
  void Push(const InputEvent& event) {
    pending_.push_back(event);
    if (pushWatcher_) pushWatcher_(event);
  }
  /// Called with every event as it is queued, whoever pushes it (a recording of the input);
  /// an empty function stops it.
  void SetPushWatcher(std::function<void(const InputEvent&)> watcher) { pushWatcher_ = std::move(watcher); }
  /// Sources are polled in the order they were added, at the start of every frame.
  void AddSource(InputSource& source);
  void RemoveSource(InputSource& source);

  /// Samples once per engine frame; safe to call again in the same frame (the event system
  /// calls it so that it never reads last frame's state, whatever the order of systems).
  void BeginFrame(Engine& engine) override;
  /// Starts a new input frame unconditionally: polls sources, applies queued events.
  void Sample();

  // Primary pointer. Only button 0 exists; other buttons read as never pressed.
  bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  /// Screen pixels, bottom-left origin; the last known position when nothing touches.
  Vec2 GetMousePosition() const { return position_; }
  /// Pixels the primary pointer moved this frame.
  Vec2 GetMouseDelta() const { return position_ - frameStartPosition_; }
  /// A mouse over the window, or a finger down as primary pointer. False before the first
  /// pointer event, after the mouse left the window, and in the frame a primary finger lifts.
  bool IsPointerPresent() const { return present_; }
  /// The primary pointer is a finger (its release ends hovering).
  bool IsPrimaryTouch() const { return primaryTouchId_.has_value(); }

  // Touches.
  /// Set by the platform layer; also turns on when the first touch event arrives.
  bool IsTouchSupported() const { return touchSupported_; }
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  int GetTouchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at `index` in order of touching down; a default Touch (fingerId -1) when out
  /// of range.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& GetTouches() const { return touches_; }

  /// The back key went down this frame.
  bool GetBackKeyDown() const { return backDown_; }

  const Screen& GetScreen() const { return screen_; }
  int GetScreenWidth() const { return screen_.width; }
  int GetScreenHeight() const { return screen_.height; }

  /// Input frames sampled so far.
  std::uint64_t GetFrameCount() const { return frameCount_; }
  /// Events queued and not yet applied (some may be waiting for a later frame).
  std::size_t GetPendingCount() const { return pending_.size(); }

 private:
  /// Applies one event; false when it must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplyPointer(const InputEvent& event);
  bool ApplyTouch(const InputEvent& event);
  bool PressPrimary(Vec2 position);
  bool ReleasePrimary(Vec2 position);
  Touch* FindTouch(int id);
  void StartFrame();

  std::vector<InputEvent> pending_;
  std::function<void(const InputEvent&)> pushWatcher_;
  std::vector<InputSource*> sources_;
  std::vector<Touch> touches_;
  std::optional<int> primaryTouchId_;
  Screen screen_;
  Vec2 position_;
  Vec2 frameStartPosition_;
  std::uint64_t frameCount_ = 0;
  std::uint64_t lastEngineFrame_ = 0;
  bool sampledForEngine_ = false;
  bool down_ = false;
  bool up_ = false;
  bool held_ = false;
  bool buttonChanged_ = false;
  bool present_ = false;
  bool backDown_ = false;
  bool touchSupported_ = false;
};

}  // namespace mb
