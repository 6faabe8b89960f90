/*
 * Wires three buttons to handlers that all end in ClosePanel, which clears the open flag shared
 * with ExitGameManager, restores the time scale and destroys the panel's object.
 */
#include "src/services/ExitPanelUI.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "src/services/AdNames.h"
#include "src/services/ExitGameManager.h"
#include "src/services/HostAds.h"
#include "src/services/HostChannel.h"

namespace mb {

void ExitPanelUI::Awake() {
  if (yesButton) yesButton->AddListener([this] { Btn_Yes(); });
  if (noButton) noButton->AddListener([this] { Btn_No(); });
  if (closeButton) closeButton->AddListener([this] { Btn_Close(); });
}

// Swaps the template's button pointers for the clone's own; otherwise the clone's handlers would
// be attached to the template's buttons.
void ExitPanelUI::RemapReferences(const CloneMap& map) {
  map.Remap(yesButton);
  map.Remap(noButton);
  map.Remap(closeButton);
}

void ExitPanelUI::OnDisable() {
  if (ads) ads->ClosePlacementAd(AdNames::LoadMsg);
}

void ExitPanelUI::Btn_Yes() {
  if (ads) ads->OpenPlacementAd(AdNames::LoadMsg);
  ClosePanel();
  // Without the flag or a bridge, confirming does just what Btn_Close does.
  if (quitOnConfirm && channel) channel->QuitApplication();
}

void ExitPanelUI::Btn_No() { ClosePanel(); }

void ExitPanelUI::Btn_Close() {
  if (ads) ads->OpenPlacementAd(AdNames::LoadMsg);
  ClosePanel();
}

void ExitPanelUI::ClosePanel() {
  // Cleared so that a later back key press can spawn a panel again.
  ExitGameManager::isExistExitPanel = false;
  GetEngine().SetTimeScale(1);
  GetScene().Destroy(&GetGameObject());
}

}  // namespace mb
