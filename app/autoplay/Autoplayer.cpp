#include "app/autoplay/Autoplayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {

Autoplayer::Autoplayer(GameWorld& world, AutoplaySettings settings)
    : world_(world), settings_(settings), random_(settings.seed) {
  route_.reserve(static_cast<std::size_t>(settings_.routeLength));
}

const char* Autoplayer::GetPhaseName() const {
  switch (phase_) {
    case Phase::Watch: return "watching";
    case Phase::TapDown:
    case Phase::TapUp: return "tapping";
    case Phase::WaitKind: return "choosing a color";
    case Phase::Press: return "reaching for the tube";
    case Phase::Gather: return "gathering beads";
    case Phase::Hold: return "holding over the beads";
    case Phase::Carry: return "carrying beads";
    case Phase::Release: return "releasing";
    case Phase::Settle: return "waiting for the beads to settle";
  }
  return "";
}

void Autoplayer::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
}

void Autoplayer::Push(Input& input, InputEventType type, Vec2 where) {
  pointer_ = where;
  pushed_ = true;
  if (input.IsTouchSupported()) {
    PushTouch(input, type, where);
    return;
  }
  switch (type) {
    case InputEventType::PointerDown: input.Push(InputEvent::PointerDown(where)); break;
    case InputEventType::PointerUp: input.Push(InputEvent::PointerUp(where)); break;
    default: input.Push(InputEvent::PointerMove(where)); break;
  }
}

void Autoplayer::PushTouch(Input& input, InputEventType type, Vec2 where) {
  // A finger of its own, apart from the ids real fingers get.
  constexpr int kFinger = 0x7fff0001;
  if (type == InputEventType::PointerDown) {
    fingerDown_ = true;
    input.Push(InputEvent::TouchBegin(kFinger, where));
  } else if (type == InputEventType::PointerUp) {
    if (fingerDown_) input.Push(InputEvent::TouchEnd(kFinger, where));
    fingerDown_ = false;
  } else if (fingerDown_) {
    input.Push(InputEvent::TouchMove(kFinger, where));
  }  // a finger in the air is nowhere: resting it before a press needs no event
}

void Autoplayer::Act(Input& input) {
  pushed_ = false;
  Decide(input);
  // While the button is down the player restates where the pointer is every frame, so that
  // a real mouse over the window cannot steer the tube in between.
  const bool holding = phase_ == Phase::Gather || phase_ == Phase::Hold || phase_ == Phase::Carry ||
                       phase_ == Phase::Release;
  if (holding && !pushed_) input.Push(InputEvent::PointerMove(pointer_));
}

void Autoplayer::Decide(Input& input) {
  const Time& time = world_.engine.GetTime();
  const auto target = static_cast<float>(world_.engine.GetTargetFrameTime());
  frameTime_ = time.unscaledDeltaTime > 0 ? time.unscaledDeltaTime : target;
  phaseTime_ += frameTime_;
  GameManager* game = world_.gameManager;
  if (!game) return;
  view_.See(*game);
  // The tube drops in when a level is handed over; beads taken on its way down would be
  // pushed down with it, so strokes wait until it hovers.
  const Vec3 at = view_.Tube().position;
  tubeStillFrames_ = std::fabs(at.y - tubeAt_.y) < 1e-4f ? tubeStillFrames_ + 1 : 0;
  tubeTravel_ = std::hypot(at.x - tubeAt_.x, at.z - tubeAt_.z);
  tubeAt_ = at;
  switch (phase_) {
    case Phase::TapDown:
      Push(input, InputEventType::PointerDown, tapAt_);
      Enter(Phase::TapUp);
      return;
    case Phase::TapUp:
      Push(input, InputEventType::PointerUp, tapAt_);
      Enter(afterTap_);
      return;
    case Phase::WaitKind:
      if (view_.Tube().kind != kind_ && Elapsed() < 0.5f) return;
      Enter(Phase::Watch);
      break;
    case Phase::Settle:
      if (Elapsed() < settings_.settleSeconds) return;
      if (view_.CountHome() > homeAtPress_) {
        failedStrokes_ = 0;
        avoidKind_ = -1;
      } else {
        ++failedStrokes_;
      }
      Enter(Phase::Watch);
      break;
    case Phase::Watch: break;
    default:
      Play(input);
      return;
  }
  if (TapSomething(input)) return;
  Play(input);
}

}  // namespace mb
