#include "src/ui/GuideHandController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mb {

void GuideHandController::Awake() {
  rect_ = GetGameObject().GetComponent<RectTransform>();
  if (ring) ringAlpha_ = ring->GetColor().a;
}

void GuideHandController::RemapReferences(const CloneMap& map) {
  map.Remap(ring);
  map.RemapAll(tapTargets);
  map.Remap(hint);
}

Vec2 GuideHandController::AnchoredAt(Vec2 pixels) {
  rect_->SetWorldPosition(pixels);
  return rect_->GetAnchoredPosition();
}

void GuideHandController::TapAt(const RectTransform& target) {
  from = to = AnchoredAt(target.GetWorldCenter());
  // The row's scale, not the button's own, which may pulse.
  const Transform* row = target.GetTransform().GetParent();
  const Transform* parent = GetTransform().GetParent();
  const float rowScale = row ? row->GetLossyScale().x : 1.0f;
  const float parentScale = parent ? parent->GetLossyScale().x : 1.0f;
  // It shrinks with the row but never grows with it: where the row grows (landscape
  // windows, buttons near the bottom edge) a larger hand runs off the screen.
  size_ = rowScale > 0 && parentScale > 0 ? std::min(1.0f, rowScale / parentScale) : 1.0f;
}

void GuideHandController::FollowTargets() {
  if (!rect_) return;
  for (const RectTransform* target : tapTargets) {
    if (!target || !target->GetGameObject().IsActiveInHierarchy()) continue;
    TapAt(*target);
    return;
  }
  FollowAim();
}

bool GuideHandController::FollowAim() {
  GuideHandAim now;
  if (!aim || !aim(now)) return false;
  if (hint && now.hint && hint->GetText() != now.hint) hint->SetText(now.hint);
  tapsAim_ = now.tap != nullptr;
  if (now.tap) {
    TapAt(*now.tap);
    return true;
  }
  size_ = 1;
  const Canvas* canvas = rect_->GetRootCanvas();
  if (!camera || !canvas) return false;
  const Vec2 screen = canvas->GetScreenSize();
  Vec2 start = camera->WorldToScreenPoint(now.from, screen);
  Vec2 end = camera->WorldToScreenPoint(now.to, screen);
  if (now.aside) {
    const float side = end.x > screen.x / 2 ? -1.0f : 1.0f;
    const Vec2 shift{side * asideDistance * canvas->GetScaleFactor(), 0};
    start = start + shift;
    end = end + shift;
  }
  from = AnchoredAt(start);
  to = AnchoredAt(end);
  return true;
}

void GuideHandController::OnEnable() {
  elapsed_ = 0;
  FollowTargets();
  Pose(0);
}

void GuideHandController::Update() {
  const float cycle = GetCycleSeconds();
  float next = elapsed_ + GetEngine().GetTime().unscaledDeltaTime;
  // A button is followed every frame; world points are read at each press, so the hand
  // never jumps in mid-glide. A hand that stops tapping starts its glide from the press.
  const bool tapped = tapsAim_;
  if (next >= cycle || !tapTargets.empty() || tapsAim_) FollowTargets();
  if (tapped && !tapsAim_) next = 0;
  elapsed_ = std::fmod(next, cycle);
  Pose(elapsed_);
}

void GuideHandController::Pose(float seconds) {
  const float press = pressSeconds > 0 ? std::clamp(seconds / pressSeconds, 0.0f, 1.0f) : 1.0f;
  const float glide =
      moveSeconds > 0 ? std::clamp((seconds - pressSeconds) / moveSeconds, 0.0f, 1.0f) : 1.0f;
  // Down and up again within the press: a sine bump from 1 to pressScale and back.
  const float dip = std::sin(press * kPi);
  const float scale = size_ * (1 + (pressScale - 1) * dip);
  GetTransform().SetLocalScale({scale, scale, 1});
  if (rect_) rect_->SetAnchoredPosition(Lerp(from, to, Evaluate(Ease::InOutQuad, glide)));
  if (ring) {
    const float spread = 0.6f + 0.8f * press;
    ring->GetTransform().SetLocalScale({spread, spread, 1});
    ring->SetAlpha(seconds < pressSeconds ? ringAlpha_ * (1 - press) : 0);
  }
}

}  // namespace mb
