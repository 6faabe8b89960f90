// GameManager's bonus-level offer: the panel that slides in after every tenth level of a pass
// (and after chosen levels of the first), and its accept button.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/rewards/BonusMotion.h"
#include "src/rewards/RewardParts.h"
#include "src/services/AdNames.h"

namespace mb {
namespace {

/// Real seconds after an accepting press during which further presses load nothing.
constexpr float kAcceptGuard = 3.0f;

}  // namespace

void GameManager::ShowBonusLevelOffer() {
  bonus::ShowOfferAdSlot(*this, true);
  RectTransform* panel = BonusLevelOfferPanel;
  if (!panel) return;
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  if (tweens) tweens->KillTarget(&panel->GetGameObject());
  if (BonusLevelOfferPanelStartPosition) {
    panel->SetAnchoredPosition(BonusLevelOfferPanelStartPosition->GetAnchoredPosition());
  }
  if (!tweens) {
    panel->SetAnchoredPosition({0, 0});
    return;
  }
  tweens->TweenVec2(&panel->GetGameObject(), [panel] { return panel->GetAnchoredPosition(); },
                    [panel](Vec2 v) { panel->SetAnchoredPosition(v); }, Vec2{0, 0},
                    bonus::kOfferSlideDuration)
      .SetEase(Ease::OutQuad);
}

void GameManager::PlayBonusLevelButton() {
  bonus::ShowOfferAdSlot(*this, false);
  if (services.ads) services.ads->OpenPlacementAd(AdNames::Plaque_LevelWin);
  // A second press while the first one's level loads would load the bonus level after it.
  if (playBonusLevelButtonPressed) return;
  playBonusLevelButtonPressed = true;
  bonus::SlideOfferPanelAway(*this);
  Progress(Prefs()).SetPlayBonusLevel(true);
  Reset();
  LoadLevel();
  rewards::AfterRealSeconds(*this, kAcceptGuard, [this] { playBonusLevelButtonPressed = false; });
}

}  // namespace mb
