// GameManager's skins panel: binding and refreshing the pack buttons, selecting a pack,
// opening and closing the panel, and the lists of pack ids that random choices draw from.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Activation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/rewards/RewardParts.h"
#include "src/services/AdNames.h"
#include "src/skins/SkinSelectButtonController.h"
#include "src/ui/Guide_scr.h"

namespace mb {
namespace {

using State = SkinSelectButtonController::ButtonState;

// Skin ids from 1 upward whose bound button is in one of the two states.
std::vector<int> IdsInState(const std::vector<SkinSelectButtonController*>& buttons, State a, State b) {
  std::vector<int> ids;
  for (std::size_t id = 1; id < buttons.size(); ++id) {
    const SkinSelectButtonController* button = buttons[id];
    if (button && button->IsBound() && (button->buttonState == a || button->buttonState == b)) {
      ids.push_back(static_cast<int>(id));
    }
  }
  return ids;
}

int RandomElement(GameManager& gm, const std::vector<int>& ids) {
  if (ids.empty()) return 0;
  const int pick = gm.GetEngine().GetRandom().Range(0, static_cast<int>(ids.size()));
  return ids[static_cast<std::size_t>(pick)];
}

void TrackDesign(GameManager& gm, const char* name, int id) {
  if (gm.services.analytics) gm.services.analytics->SendDesignEvent(name, static_cast<float>(id));
  if (gm.services.remoteSettings) gm.services.remoteSettings->TrackDesign(name, std::to_string(id));
}

}  // namespace

void GameManager::InitSkinsUI() {
  for (std::size_t i = 0; i < skinSelectButtons.size(); ++i) {
    SkinSelectButtonController* button = skinSelectButtons[i];
    if (!button) continue;
    if (i >= skinPacks.size()) {
      // A pack list shorter than the buttons: the rest would show packs that do not exist.
      Log::Warning("skins panel: button " + std::to_string(i) + " has no pack; it stays hidden");
      button->GetGameObject().SetActive(false);
      continue;
    }
    button->InitButton(this, static_cast<int>(i), skinPacks[i]);
  }
}

int GameManager::GetPanelSkinID() {
  const int stored = Progress(Prefs()).GetCurrentSkinID();
  return stored >= 0 && static_cast<std::size_t>(stored) < skinPacks.size() ? stored : 0;
}

bool GameManager::SkinPackPlaysLevel(int skinId, const LevelController& level) const {
  if (skinId <= 0 || static_cast<std::size_t>(skinId) >= skinPacks.size()) return false;
  const SkinPack& pack = skinPacks[static_cast<std::size_t>(skinId)];
  for (int entry : level.skinIdsInLevel) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= pack.skinsInPack.size()) return false;
    if (!GetSkinObjectData(pack.skinsInPack[static_cast<std::size_t>(entry)])) return false;
  }
  return true;
}

void GameManager::RefreshSkinsUI(bool updateUI) {
  Log::Info("RefreshSkinsUI");
  if (skinsUiWatchRVButton) skinsUiWatchRVButton->SetActive(myAD.IsVideoReady(AdNames::shop_qtvk, true));
  Show(HudAlertImage, false);
  const bool videoShown = skinsUiWatchRVButton && skinsUiWatchRVButton->IsActiveSelf();
  if (updateUI) {
    EnableButtonState(skinsUiUnlockRandomButtonImages, false);
    rewards::StopPulse(skinsUiUnlockRandomButton);
    if (videoShown) rewards::StopPulse(skinsUiWatchRVButton);
  }
  bool anyToWin = false;
  bool anyAlert = false;
  for (SkinSelectButtonController* button : skinSelectButtons) {
    if (!button || !button->IsBound()) continue;
    button->RefreshButton();
    anyToWin = anyToWin || button->buttonState == State::Unaquired;
    anyAlert = anyAlert || button->showingAlert;
  }
  const bool canUnlock = EarnedCoins >= nextRandomUnlockAmount && anyToWin;
  if (canUnlock && updateUI) {
    EnableButtonState(skinsUiUnlockRandomButtonImages, true);
    rewards::StartPulse(skinsUiUnlockRandomButton);
  }
  Show(HudAlertImage, canUnlock || anyAlert);
}

void GameManager::OnSkinSelected(int SkinID) {
  Progress progress(Prefs());
  if (SkinID != 0) {
    currentSkinPackIndex = SkinID;
    skinMode = SkinMode::Skin;
    progress.SetSkinMode(true);
    progress.SetCurrentSkinID(SkinID);
    progress.SetSkinPrevSelected(SkinID);
  } else {
    currentSkinPackIndex = 0;
    skinMode = SkinMode::Standard;
    progress.SetSkinMode(false);
    progress.SetCurrentSkinID(0);
  }
  triggerLevelReloadOnSkinsUiClose = true;
  RefreshSkinsUI(true);
  TrackDesign(*this, "SkinSelected", SkinID);
}

void GameManager::OnSkinAcquired(int SkinID) {
  Progress(Prefs()).SetSkinAcquired(SkinID);
  RefreshSkinsUI(false);
  TrackDesign(*this, "NewSkinAcquired", SkinID);
}

void GameManager::OnOpenSkinsUiPanel() {
  PromotionItemVisibleState(false);
  if (Guide_scr::Instance) Guide_scr::Instance->toOtherPanel = true;
  UIOpen = true;
  Show(skinsUiPanel, true);
  if (skinsUiCoinCountText) skinsUiCoinCountText->SetText(std::to_string(EarnedCoins));
  RefreshSkinsUI(true);
}

void GameManager::OnCloseSkinsUiPanel() {
  PromotionItemVisibleState(true);
  if (Guide_scr::Instance) Guide_scr::Instance->toOtherPanel = false;
  if (preventSkinsUiFromClosing) return;
  Show(skinsUiPanel, false);
  UIOpen = false;
  if (!triggerLevelReloadOnSkinsUiClose) return;
  triggerLevelReloadOnSkinsUiClose = false;
  // A won level is not started over: its completion, a second after the last bead came home,
  // would be lost with it (no coins, no advance), or once done its gift and ten-times choice.
  // The new pack is stored and comes with the next level's load.
  if (LevelWon()) return;
  // The level starts over in the new look and waits for a tap: the load shows its prompt,
  // kept, or the screen would wait with neither prompt nor color buttons. The color buttons
  // shown since the last tap go until the next one, as at every level's start: they lay over
  // the prompt.
  rewards::HideColorButtons(*this);
  Reset();
  LoadLevel();
}

std::vector<int> GameManager::GetListOfUnacquiredSkinIDs() {
  return IdsInState(skinSelectButtons, State::Unaquired, State::Unaquired);
}

int GameManager::GetRandomUnacquiredSkinID() { return RandomElement(*this, GetListOfUnacquiredSkinIDs()); }

std::vector<int> GameManager::GetListOfRandomlySelectableSkinIDs() {
  return IdsInState(skinSelectButtons, State::Aquired, State::Unaquired);
}

int GameManager::GetAnyRandomNonDefaultSkinID() {
  return RandomElement(*this, GetListOfRandomlySelectableSkinIDs());
}

}  // namespace mb
