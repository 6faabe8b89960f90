// The six color buttons: each selects its entry of the level's final list for the tube and
// moves the selection marker under itself.

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/ui/Guide_scr.h"

namespace mb {

void GameManager::OnButton1Tapped() { OnButtonTapped(0); }

// The guide hears of the tap before the selection, and also when entry 1 is missing and the tap
// changes nothing.
void GameManager::OnButton2Tapped() {
  if (Guide_scr::Instance) Guide_scr::Instance->HasFinishAllStep();
  OnButtonTapped(1);
}

void GameManager::OnButton3Tapped() { OnButtonTapped(2); }
void GameManager::OnButton4Tapped() { OnButtonTapped(3); }
void GameManager::OnButton5Tapped() { OnButtonTapped(4); }
void GameManager::OnButton6Tapped() { OnButtonTapped(5); }

// Shared path of the six buttons. The entry is checked against the list of the current mode only,
// since the skin and color lists can differ in length. The negative check must come before the
// cast, which would turn -1 into a huge index.
void GameManager::OnButtonTapped(int entry) {
  if (entry < 0) return;
  const auto n = static_cast<std::size_t>(entry);
  if (skinMode == SkinMode::Skin) {
    // A missing entry changes nothing: no tube change, no marker move, no tick.
    if (n >= finalSkinIdsInLevel.size()) return;
    SetMagTubeSkin(GetFinalSkinObject(entry));
  } else {
    if (n >= finalColorsInLevel.size()) return;
    SetMagTubeColor(finalColorsInLevel[n]);
  }
  UpdateSelectedButton(entry);
}

// Copies the button's anchored position to the marker of the current layout. A missing layout,
// marker, button or RectTransform leaves the marker where it is.
void GameManager::UpdateSelectedButton(int buttonIndex) {
  if (currentUiButtonConfigID >= 0 &&
      static_cast<std::size_t>(currentUiButtonConfigID) < uiButtonConfigs.size() &&
      buttonIndex >= 0) {
    const UIButtonConfig& layout = uiButtonConfigs[static_cast<std::size_t>(currentUiButtonConfigID)];
    const auto b = static_cast<std::size_t>(buttonIndex);
    Image* marker = layout.SelectedButtonImage;
    if (marker && b < layout.buttons.size() && layout.buttons[b]) {
      auto* to = marker->GetGameObject().GetComponent<RectTransform>();
      auto* from = layout.buttons[b]->GetGameObject().GetComponent<RectTransform>();
      if (to && from) to->SetAnchoredPosition(from->GetAnchoredPosition());
    }
  }
  // Outside the checks above, so an accepted tap is felt even when no marker could be moved.
  PlayHaptic(HapticPattern::LightImpact);
}

// Without a tube the color is skipped, yet OnButtonTapped still goes on to move the marker.
void GameManager::SetMagTubeColor(BallColor color) {
  if (magTube) magTube->SetMagTubeColor(color);
}

void GameManager::SetMagTubeSkin(SkinObject skinObject) {
  if (magTube) magTube->SetMagTubeSkin(skinObject);
}

}  // namespace mb
