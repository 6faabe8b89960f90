/*
 * Runs an endless chain of punch tweens on the anchored position, each completion starting the
 * next. Awake reads the rest position before Start begins the chain, and jump_ holds the latest
 * tween for OnDestroy to kill.
 */
#include "src/ui/AlertJumperController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"

namespace mb {

// jump_ is left empty, so destroying a clone cannot kill the original's tween.
AlertJumperController::AlertJumperController(const AlertJumperController& other)
    : Component(other), jumpAmount(other.jumpAmount) {}

void AlertJumperController::Awake() {
  rect = GetGameObject().GetComponent<RectTransform>();
  if (rect) startPos = rect->GetAnchoredPosition();
}

void AlertJumperController::Start() {
  if (!rect) return;
  rect->SetAnchoredPosition(startPos);
  DoJumpCycle();
}

// The jump's completion points at this component, so it must not outlive it.
void AlertJumperController::OnDestroy() { jump_.Kill(); }

void AlertJumperController::DoJumpCycle() {
  TweenRunner* runner = GetEngine().Find<TweenRunner>();
  // Without a runner or a rect the chain simply ends here.
  if (!runner || !rect) return;
  RectTransform* element = rect;
  jump_ = runner->PunchVec2(
      element, [element] { return element->GetAnchoredPosition(); },
      [element](Vec2 p) { element->SetAnchoredPosition(p); }, Vec2{0, jumpAmount},
      kJumpDuration, kJumpVibrato, kJumpElasticity);
  jump_.SetDelay(kJumpDelay).OnComplete([this] { DoJumpCycle(); });
}

}  // namespace mb
