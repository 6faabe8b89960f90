/*
 * Moves or hides parts of the completion and offer panels and reports watched videos, keeping no
 * state of its own. A missing panel, end marker or settings service makes the step do nothing, so
 * callers need not test for them first.
 */
#include "engine/core/Activation.h"
#include "src/rewards/BonusMotion.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/ButtonPulseController.h"

namespace mb::bonus {
namespace {

constexpr const char* kOfferAdSlot = "AdYuansInBonusLevelOfferPanel";

}  // namespace

void SlideOfferPanelAway(GameManager& gm) {
  RectTransform* panel = gm.BonusLevelOfferPanel;
  if (!panel || !gm.BonusLevelOfferPanelEndPosition) return;
  // The end position is read once here, so moving the marker during the slide does not redirect
  // it.
  const Vec2 end = gm.BonusLevelOfferPanelEndPosition->GetAnchoredPosition();
  TweenRunner* tweens = gm.GetEngine().Find<TweenRunner>();
  if (!tweens) {
    // Without a tween runner the panel jumps to its end, so it still leaves the screen.
    panel->SetAnchoredPosition(end);
    return;
  }
  // ShowBonusLevelOffer tweens this same object; unless its slide is stopped first, both would
  // write the panel's position.
  tweens->KillTarget(&panel->GetGameObject());
  tweens->TweenVec2(&panel->GetGameObject(), [panel] { return panel->GetAnchoredPosition(); },
                    [panel](Vec2 v) { panel->SetAnchoredPosition(v); }, end, kOfferSlideDuration)
      .SetEase(Ease::InQuad);
}

void ShowOfferAdSlot(GameManager& gm, bool active) {
  if (!gm.GameCompletePanel) return;
  // The slot is found by its name on every call, so renaming that child silently disables the
  // switch.
  if (Transform* slot = gm.GameCompletePanel->GetTransform().FindChild(kOfferAdSlot)) {
    slot->GetGameObject().SetActive(active);
  }
}

void HideTenTimesChoice(GameManager& gm) {
  if (gm.BonusLevel10xButton) {
    if (auto* pulse = gm.BonusLevel10xButton->GetComponent<ButtonPulseController>()) pulse->StopPulse();
  }
  Show(gm.BonusLevel10xButton, false);
  Show(gm.SkipBonusLevelRewardText, false);
}

void TrackVideoWatched(GameManager& gm, const char* what) {
  if (gm.services.remoteSettings) gm.services.remoteSettings->TrackDesign("RewardVideoWatched", what);
}

}  // namespace mb::bonus
