#include "src/ui/GuideHandController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace mb {

void GuideHandController::Awake() {
  rect_ = GetGameObject().GetComponent<RectTransform>();
  if (ring) ringAlpha_ = ring->GetColor().a;
}

void GuideHandController::RemapReferences(const CloneMap& map) { map.Remap(ring); }

void GuideHandController::OnEnable() {
  elapsed_ = 0;
  Pose(0);
}

void GuideHandController::Update() {
  elapsed_ = std::fmod(elapsed_ + GetEngine().GetTime().unscaledDeltaTime, GetCycleSeconds());
  Pose(elapsed_);
}

void GuideHandController::Pose(float seconds) {
  const float press = pressSeconds > 0 ? std::clamp(seconds / pressSeconds, 0.0f, 1.0f) : 1.0f;
  const float glide =
      moveSeconds > 0 ? std::clamp((seconds - pressSeconds) / moveSeconds, 0.0f, 1.0f) : 1.0f;
  // Down and up again within the press: a sine bump from 1 to pressScale and back.
  const float dip = std::sin(press * kPi);
  const float scale = 1 + (pressScale - 1) * dip;
  GetTransform().SetLocalScale({scale, scale, 1});
  if (rect_) rect_->SetAnchoredPosition(Lerp(from, to, Evaluate(Ease::InOutQuad, glide)));
  if (ring) {
    const float spread = 0.6f + 0.8f * press;
    ring->GetTransform().SetLocalScale({spread, spread, 1});
    ring->SetAlpha(seconds < pressSeconds ? ringAlpha_ * (1 - press) : 0);
  }
}

}  // namespace mb
