#pragma once
// A light reference to a tween for setting it up: every runner call that makes a tween
// returns one, and its setters chain:
//   runner.Move(bead, home, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
// Set the shape (delay, relative) right after making the tween; once it has been advanced
// or put in a sequence those two are fixed. On a finished or killed tween every call does
// nothing, so keeping a Tween around is harmless.

#include <functional>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

namespace mb {

class GameObject;
class TweenRunner;

namespace detail {
struct TweenRecord;
}

class Tween {
 public:
  Tween() = default;
  Tween(TweenRunner* runner, TweenHandle handle) : runner_(runner), handle_(handle) {}

  TweenHandle GetHandle() const { return handle_; }
  operator TweenHandle() const { return handle_; }
  TweenRunner* GetRunner() const { return runner_; }
  /// Waiting for its delay or running; false once finished or killed.
  bool IsActive() const;

  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, const EaseParams& params);
  /// Seconds before it starts; its start value is read when the delay is over.
  Tween& SetDelay(float seconds);
  /// The clock it runs on: Scaled (game time, the default) or Real (ignores the time scale).
  Tween& SetUpdate(TimeClock clock);
  /// The end value is an offset from the start value (moves, scales, Euler rotations, values).
  Tween& SetRelative(bool relative = true);
  /// What KillTarget matches; a scene object or component also becomes the link.
  Tween& SetTarget(TweenTarget target);
  /// The tween is dropped, without callbacks, when this object is freed.
  Tween& SetLink(const GameObject* object);

  /// Once, when the delay is over and the start value has been read.
  Tween& OnStart(std::function<void()> fn);
  /// After every step that wrote a value.
  Tween& OnUpdate(std::function<void()> fn);
  /// Once, at the end (or when killed with completion).
  Tween& OnComplete(std::function<void()> fn);

  /// Same as TweenRunner::Kill.
  bool Kill(bool complete = false);

 protected:
  detail::TweenRecord* Record() const;

  TweenRunner* runner_ = nullptr;
  TweenHandle handle_;
};

}  // namespace mb
