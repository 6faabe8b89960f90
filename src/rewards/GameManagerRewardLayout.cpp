// Two placements of the completion panel's reward controls, and the gold-star animation.
// The game keeps them for scene controls and animations; no operation of its own calls
// them.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

constexpr float kResetPosButtonDrop = 500;  ///< screen pixels below the gift
constexpr float kResetPosTextDrop = 700;
constexpr float kStarPopScale = 3;
constexpr float kStarPopDuration = 0.25f;   ///< seconds
constexpr float kStarSettleDuration = 0.5f;

RectTransform* RectOf(const Component* element) {
  return element ? element->GetGameObject().GetComponent<RectTransform>() : nullptr;
}
RectTransform* RectOf(const GameObject* element) {
  return element ? element->GetComponent<RectTransform>() : nullptr;
}

// The four reward controls share the get-the-gift button's x; the buttons go to one height,
// the texts to another.
void PlaceRewardControls(GameManager& gm, float buttonHeight, float textHeight) {
  RectTransform* gift = RectOf(gm.GetTheGiftButton);
  if (!gift) return;
  const float x = gift->GetWorldPosition().x;
  for (RectTransform* button : {gift, RectOf(gm.BonusLevel10xButton)}) {
    if (button) button->SetWorldPosition({x, buttonHeight});
  }
  for (RectTransform* text : {RectOf(gm.LoseTheGiftText), RectOf(gm.SkipBonusLevelRewardText)}) {
    if (text) text->SetWorldPosition({x, textHeight});
  }
}

}  // namespace

void GameManager::GiftPos() { PlaceRewardControls(*this, originalNextBtnPosY, originalNoThanksPosY); }

void GameManager::ResetPos() {
  RectTransform* fill = RectOf(GiftFill);
  if (!fill) return;
  const float giftHeight = fill->GetWorldPosition().y;
  PlaceRewardControls(*this, giftHeight - kResetPosButtonDrop, giftHeight - kResetPosTextDrop);
}

void GameManager::SpinAndScaleGoldStars(float spinDuration, float delay, bool hideBigStar) {
  // The flag reads the other way round from its name; the star animation keeps it so.
  if (BigStar) BigStar->SetActive(hideBigStar);
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  float startAfter = 0;
  for (auto it = GoldStars.rbegin(); it != GoldStars.rend(); ++it, startAfter += delay) {
    GameObject* star = *it;
    if (!star) continue;
    star->SetActive(true);
    if (!tweens) continue;
    tweens->RotateLocal(star, {0, 0, 360}, spinDuration, RotateMode::LocalAxisAdd)
        .SetEase(Ease::InOutQuad)
        .SetDelay(startAfter);
    tweens->ScaleTo(star, kStarPopScale, kStarPopDuration)
        .SetEase(Ease::InQuad)
        .SetDelay(startAfter)
        .OnComplete([tweens, star] {
          tweens->ScaleTo(star, 1.0f, kStarSettleDuration).SetEase(Ease::OutQuad);
        });
  }
}

}  // namespace mb
