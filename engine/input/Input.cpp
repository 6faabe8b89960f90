/*
 * Turns queued raw events into the state that one frame reads. Sample runs the frame in a fixed
 * order: StartFrame clears the one-frame results, the sources are polled and may push events, then
 * Apply takes events from the front of the queue. Apply returns false when an event has to wait,
 * which stops the loop and keeps that event and those behind it for the next Sample. A refusing
 * path must return before it changes any state, because the same event is applied again later.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace mb {

void Input::Install(Engine& engine) {
  engine.AddSystem(*this);
  engine.Provide<Input>(this);
}

void Input::AddSource(InputSource& source) {
  // A source listed twice would be polled twice per frame, so adding it again does nothing.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.push_back(&source);
  }
}

void Input::RemoveSource(InputSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void Input::BeginFrame(Engine& engine) {
  const std::uint64_t frame = engine.GetTime().frameCount;
  // lastEngineFrame_ starts at 0, so the flag is what lets an engine frame numbered 0 be sampled
  // the first time.
  if (sampledForEngine_ && frame == lastEngineFrame_) return;
  sampledForEngine_ = true;
  lastEngineFrame_ = frame;
  Sample();
}

void Input::Sample() {
  StartFrame();
  // Index loop: a source may add or remove sources while it is polled.
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Poll(*this);
  // With Down, Up, Move queued, Down applies and Up refuses, so applied is 1 and Up, Move stay.
  // The next frame applies both.
  std::size_t applied = 0;
  while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= GetTouchCount()) return Touch{};
  return touches_[static_cast<std::size_t>(index)];
}

void Input::StartFrame() {
  ++frameCount_;
  // held_ and present_ are left alone, since they describe a state that lasts across frames.
  down_ = up_ = backDown_ = buttonChanged_ = false;
  // Taken before any event applies, so GetMouseDelta covers all moves of this frame.
  frameStartPosition_ = position_;
  // Lifted touches stayed readable for one frame. Dropping them before events apply lets a waiting
  // TouchBegin with the same id start a new touch.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

bool Input::Apply(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
    case InputEventType::PointerLeave:
      return ApplyPointer(event);
    case InputEventType::TouchBegin:
    case InputEventType::TouchMove:
    case InputEventType::TouchEnd:
    case InputEventType::TouchCancel:
      touchSupported_ = true;
      return ApplyTouch(event);
    case InputEventType::BackKey:
      if (backDown_) return false;
      backDown_ = true;
      return true;
    case InputEventType::ScreenResize:
      screen_.width = std::max(0, event.width);
      screen_.height = std::max(0, event.height);
      return true;
  }
  return true;
}

bool Input::ApplyPointer(const InputEvent& event) {
  // While a finger is the primary pointer it owns it; stray mouse events are dropped.
  if (primaryTouchId_) return true;
  switch (event.type) {
    case InputEventType::PointerDown:
      // A press while already held only moves the pointer and does not use up the frame's one
      // button change.
      if (held_) {
        position_ = event.position;
        present_ = true;
        return true;
      }
      return PressPrimary(event.position);
    case InputEventType::PointerUp:
      if (!held_) {
        position_ = event.position;
        present_ = true;
        return true;
      }
      return ReleasePrimary(event.position);
    case InputEventType::PointerLeave:
      // held_ and position_ stay, so a button held while leaving the window can still be released
      // later.
      present_ = false;
      return true;
    default:
      position_ = event.position;
      present_ = true;
      return true;
  }
}

bool Input::PressPrimary(Vec2 position) {
  if (buttonChanged_) return false;
  buttonChanged_ = true;
  position_ = position;
  held_ = down_ = present_ = true;
  return true;
}

bool Input::ReleasePrimary(Vec2 position) {
  if (buttonChanged_) return false;
  buttonChanged_ = true;
  position_ = position;
  held_ = false;
  up_ = true;
  present_ = true;
  return true;
}

Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

bool Input::ApplyTouch(const InputEvent& event) {
  Touch* touch = FindTouch(event.touchId);
  const bool lifted = touch && (touch->phase == TouchPhase::Ended ||
                                touch->phase == TouchPhase::Canceled);
  const bool isPrimary = primaryTouchId_ && *primaryTouchId_ == event.touchId;

  if (event.type == InputEventType::TouchBegin && !touch) {
    // A finger that lands while the mouse button is held stays a plain touch.
    const bool becomesPrimary = !primaryTouchId_ && !held_;
    if (becomesPrimary) {
      // If the previous primary finger lifted this frame, the press is refused before the touch is
      // stored, so the whole begin is retried next frame.
      if (!PressPrimary(event.position)) return false;
      primaryTouchId_ = event.touchId;
    }
    touches_.push_back(Touch{event.touchId, event.position, {}, TouchPhase::Began});
    return true;
  }
  if (!touch) return true;  // a move or end for a finger we never saw
  if (lifted) {
    // The same finger id touching again must wait for the lift to be seen; stale moves drop.
    return event.type != InputEventType::TouchBegin;
  }

  const bool ends = event.type == InputEventType::TouchEnd ||
                    event.type == InputEventType::TouchCancel;
  if (ends) {
    if (touch->phase == TouchPhase::Began) return false;
    // A cancel event carries no position of its own, so the touch ends where it last was.
    const Vec2 at = event.type == InputEventType::TouchEnd ? event.position : touch->position;
    if (isPrimary) {
      if (!ReleasePrimary(at)) return false;
      primaryTouchId_.reset();
      // Must follow ReleasePrimary, which sets present_ to true.
      present_ = false;
    }
    touch->deltaPosition += at - touch->position;
    touch->position = at;
    touch->phase = event.type == InputEventType::TouchEnd ? TouchPhase::Ended
                                                          : TouchPhase::Canceled;
    return true;
  }

  // A move (or a repeated begin of a finger that is down).
  if (isPrimary) position_ = event.position;
  // Moves in the Began frame shift the position but keep the phase and the zero delta.
  if (touch->phase == TouchPhase::Began) {
    touch->position = event.position;
    return true;
  }
  if (event.position == touch->position) return true;
  // Deltas add up over a frame: x going 10, 14, 20 gives 4 + 6 = 10.
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  touch->phase = TouchPhase::Moved;
  return true;
}

}  // namespace mb
