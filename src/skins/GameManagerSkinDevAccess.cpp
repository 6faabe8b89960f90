// GameManager's hidden unlock-all gesture of the skins panel: hold element 1, then element
// 2, then element 1 again, each for at least skinDevAccessTouchDuration seconds of game
// time. Any short hold, wrong element or wrong order starts it over.

#include "engine/core/Engine.h"
#include "src/game/GameManager.h"
#include "src/skins/SkinSelectButtonController.h"

namespace mb {
namespace {

float LevelTime(GameManager& gm) { return static_cast<float>(gm.GetEngine().GetTime().time); }

}  // namespace

void GameManager::OnSkinDevAccessTouchStart(int uiItemNumber) {
  const bool expected = (uiItemNumber == 1 && (skinDevAccessTouchCount == 0 || skinDevAccessTouchCount == 2)) ||
                        (uiItemNumber == 2 && skinDevAccessTouchCount == 1);
  if (expected) skinDevAccessTouchStartTime = LevelTime(*this);
}

void GameManager::OnSkinDevAccessTouchStop(int uiItemNumber) {
  if (skinDevAccessTouchStartTime == 0 ||
      LevelTime(*this) - skinDevAccessTouchStartTime < skinDevAccessTouchDuration) {
    skinDevAccessTouchCount = 0;
    skinDevAccessTouchStartTime = 0;
    return;
  }
  if (uiItemNumber == 1) {
    if (skinDevAccessTouchCount != 0 && skinDevAccessTouchCount != 2) {
      skinDevAccessTouchCount = 0;
      skinDevAccessTouchStartTime = 0;
      return;
    }
    ++skinDevAccessTouchCount;
  } else if (uiItemNumber == 2) {
    skinDevAccessTouchCount = skinDevAccessTouchCount == 1 ? 2 : 0;
    skinDevAccessTouchStartTime = 0;
    return;
  }
  if (skinDevAccessTouchCount == 3) {
    PlayHaptic(HapticPattern::LightImpact);  // only when haptics are on
    for (SkinSelectButtonController* button : skinSelectButtons) {
      if (button && button->IsBound() && !button->isComingSoon) button->AquireThisSkin();
    }
    RefreshSkinsUI(true);
  }
  skinDevAccessTouchStartTime = 0;
}

}  // namespace mb
