// GameManager's tap to start: the player's first press on the tap-to-start image hands the
// level over (the color buttons show, the tube becomes controllable).

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/Guide_scr.h"

namespace mb {

void GameManager::TapToStartButton(GameObject* go) {
  Log::Info("TapToStartButton");
  if (!TapToStartImage || go != &TapToStartImage->GetGameObject() || userTapped) return;
  FirstTap();
  PromotionItemVisibleState(false);
}

void GameManager::FirstTap() {
  if (Guide_scr::Instance) Guide_scr::Instance->Step0();
  if (userTapped) return;
  ShowSettingMenu(false);
  if (TapToStartImage) TapToStartImage->GetGameObject().SetActive(false);
  if (TapToStartText) TapToStartText->GetGameObject().SetActive(false);
  if (currentUiButtonConfigID >= 0 &&
      static_cast<std::size_t>(currentUiButtonConfigID) < uiButtonConfigs.size()) {
    GameObject* panel = uiButtonConfigs[static_cast<std::size_t>(currentUiButtonConfigID)].buttonConfigPanel;
    if (panel) panel->SetActive(true);
  }
  userTapped = true;
}

}  // namespace mb
