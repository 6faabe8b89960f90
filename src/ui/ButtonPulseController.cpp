#include "src/ui/ButtonPulseController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"

namespace mb {

ButtonPulseController::ButtonPulseController(const ButtonPulseController& other)
    : Component(other),
      delayInterval(other.delayInterval),
      scaleAmount(other.scaleAmount),
      scaleDuration(other.scaleDuration),
      startingScale(other.startingScale) {}

void ButtonPulseController::Awake() { startingScale = GetTransform().GetLocalScale().x; }

void ButtonPulseController::Start() {
  // An empty sequence, so StopPulse always has something harmless to kill.
  if (TweenRunner* runner = Runner()) seq = runner->CreateSequence();
}

// The cycle's last callback points at this component, so it must not outlive it.
void ButtonPulseController::OnDestroy() { seq.Kill(); }

void ButtonPulseController::InitPulse() {
  StopPulse();
  DoPulseCycle();
}

void ButtonPulseController::StopPulse() {
  if (TweenRunner* runner = Runner()) {
    seq.Kill();
    runner->KillTarget(&GetGameObject());
  }
  GetTransform().SetLocalScale(Vec3::One() * startingScale);
}

void ButtonPulseController::DoPulseCycle() {
  TweenRunner* runner = Runner();
  if (!runner) return;
  GameObject* element = &GetGameObject();
  auto half = [&](float to) {
    return runner->ScaleTo(element, to, scaleDuration).SetEase(Ease::InOutQuad);
  };
  seq = runner->CreateSequence();
  // Targeted at the element so that StopPulse's KillTarget also reaches a cycle whose
  // handle was overwritten, and linked so it dies with the element.
  seq.SetTarget(element);
  seq.AppendInterval(delayInterval)
      .Append(half(scaleAmount))
      .Append(half(startingScale))
      .Append(half(scaleAmount))
      .Append(half(startingScale))
      .AppendCallback([this] { DoPulseCycle(); });
}

TweenRunner* ButtonPulseController::Runner() const { return GetEngine().Find<TweenRunner>(); }

}  // namespace mb
