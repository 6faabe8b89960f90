/*
 * Turns a pack's stored progress and the player's level into one of five states, and that state
 * into the elements, colors and outline that show. InitButton stores the game and the pack,
 * RefreshButton picks the state, and SetButtonState draws it. What is owned or selected lives in
 * the game's store, reached through a short-lived Progress; the flags here are a cache as of the
 * last refresh. Until InitButton has given the button a game, refreshing, pressing and acquiring
 * return without effect.
 */
#include "engine/core/Activation.h"
#include "src/skins/SkinSelectButtonController.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

using State = SkinSelectButtonController::ButtonState;

}  // namespace

const char* ButtonStateName(State state) {
  switch (state) {
    case State::Unaquirable: return "Unaquirable";
    case State::Unaquired: return "Unaquired";
    case State::Aquired: return "Aquired";
    case State::Selected: return "Selected";
    case State::ComingSoon: return "ComingSoon";
  }
  return "";
}

// Keeps its own copy of the pack, so a later change to the caller's pack shows only after another
// InitButton.
void SkinSelectButtonController::InitButton(GameManager* game, int index, const SkinPack& pack) {
  gameManager_ = game;
  skinIndex = index;
  skinPack_ = pack;
  RefreshButton();
}

// The order of the tests decides the state. For a pack that is not owned, with availableAfterLevel
// 10, level 9 gives Unaquirable, while level 10 falls through to the end and makes it owned.
void SkinSelectButtonController::RefreshButton() {
  if (!gameManager_) return;
  Progress progress(gameManager_->Prefs());
  showingAlert = false;
  isSkinSelected = gameManager_->GetPanelSkinID() == skinIndex;
  isSkinAcquired = progress.IsSkinAcquired(skinIndex);
  // Pack 0 counts as owned whatever the store says, so isSkinAcquired may be false for it;
  // OnButtonPressed makes the same exception.
  if (skinIndex == 0) return SetButtonState(isSkinSelected ? State::Selected : State::Aquired);
  if (isSkinSelected) return SetButtonState(State::Selected);
  if (isSkinAcquired) return SetButtonState(State::Aquired);
  // Tested after ownership, so an owned pack stays usable even when marked as coming soon, and
  // before the level test, so such a pack cannot be earned by playing.
  if (skinPack_.ComingSoon) return SetButtonState(State::ComingSoon);
  if (skinPack_.availableForRandomSelection) return SetButtonState(State::Unaquired);
  if (gameManager_->GetUserFacingLevelNumber() < skinPack_.availableAfterLevel) {
    return SetButtonState(State::Unaquirable);
  }
  // Reached only while the store does not have the pack as owned. AquireThisSkin records it, so
  // the next refresh returns earlier and the event is not sent again.
  SendEarnedByLevel();
  AquireThisSkin();
  SetButtonState(State::Aquired);
}

void SkinSelectButtonController::SendEarnedByLevel() {
  const int level = skinPack_.availableAfterLevel;
  const Services& services = gameManager_->services;
  if (services.analytics) services.analytics->SendDesignEvent("SkinEarnedByLevel", static_cast<float>(level));
  if (services.remoteSettings) services.remoteSettings->TrackDesign("SkinEarnedByLevel", std::to_string(level));
}

void SkinSelectButtonController::SetButtonState(ButtonState state) {
  buttonState = state;
  // Everything is hidden first, so each case below turns on only what it needs and nothing of the
  // previous state stays visible.
  Show(skinIcon, false);
  Show(questionMarkText, false);
  Show(requiredLevelText, false);
  Show(comingSoonText, false);
  Show(AlertImage, false);
  if (Outline* outline = MainOutline()) outline->SetEnabled(false);
  isAvailableForRandomSelection = state == State::Unaquired;
  isComingSoon = state == State::ComingSoon;
  const bool owned = state == State::Aquired || state == State::Selected;
  if (mainButton) mainButton->SetColor(owned ? ButtonBackgroundAcquiredColor : ButtonBackgroundUnacquiredColor);
  switch (state) {
    case State::Unaquirable:
      ShowLevelCounter();
      break;
    case State::Unaquired:
      Show(questionMarkText, true);
      break;
    case State::Aquired:
      ShowIcon();
      ShowOutline(ButtonBorderUnselectedColor, UnselectedBorderWidth);
      // The badge lasts until the store notes a first selection; pack 0 never gets one.
      if (skinIndex != 0 && gameManager_ && !Progress(gameManager_->Prefs()).WasSkinPrevSelected(skinIndex)) {
        Show(AlertImage, true);
        showingAlert = true;
      }
      break;
    case State::Selected:
      ShowIcon();
      ShowOutline(ButtonBorderSelectedColor, SelectedBorderWidth);
      break;
    case State::ComingSoon:
      Show(comingSoonText, true);
      break;
  }
}

void SkinSelectButtonController::ShowIcon() {
  if (!skinIcon) return;
  skinIcon->SetSprite(skinPack_.packIcon);
  Show(skinIcon, true);
}

// The counter runs towards the end of the pack's range: "5 / 10" up to level 5, then the
// level number itself.
void SkinSelectButtonController::ShowLevelCounter() {
  if (questionMarkText) {
    Show(questionMarkText, true);
    if (auto* rect = questionMarkText->GetGameObject().GetComponent<RectTransform>()) {
      // An absolute height with x kept, so repeated refreshes do not push the mark higher each
      // time.
      rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, QuestionMarkRaisedY});
    }
  }
  if (!requiredLevelText) return;
  const int number = gameManager_ ? gameManager_->GetUserFacingLevelNumber() : 0;
  const int start = skinPack_.availableAfterLevelRangeStart;
  // With a range of 5 to 10, level 3 shows "5 / 10" and level 7 shows "7 / 10". The range is only
  // for display: RefreshButton unlocks by availableAfterLevel.
  const int shown = number > start ? number : start;
  requiredLevelText->SetText(std::to_string(shown) + " / " +
                             std::to_string(skinPack_.availableAfterLevelRangeEnd) + "\n关卡");
  Show(requiredLevelText, true);
}

// Ownership comes from the cached flag, not the store, so a pack acquired elsewhere can be pressed
// only after a refresh.
void SkinSelectButtonController::OnButtonPressed() {
  if (!gameManager_) return;
  if (skinIndex != 0 && !isSkinAcquired) return;
  if (gameManager_->skinUiInputDisabled) return;
  gameManager_->OnSkinSelected(skinIndex);
}

void SkinSelectButtonController::AquireThisSkin() {
  if (!gameManager_) return;
  // The flag is set along with the store, so a press works before the next refresh.
  isSkinAcquired = true;
  Progress(gameManager_->Prefs()).SetSkinAcquired(skinIndex);
}

// The three store writes come before OnSkinSelected, so whatever it reads there already has the
// pack as owned, current and selected before.
void SkinSelectButtonController::AquireAndSelectThisSkin() {
  if (!gameManager_) return;
  Progress progress(gameManager_->Prefs());
  progress.SetSkinAcquired(skinIndex);
  progress.SetCurrentSkinID(skinIndex);
  progress.SetSkinPrevSelected(skinIndex);
  gameManager_->OnSkinSelected(skinIndex);
}

// Borrows the selected look without changing buttonState. Unaquired has no outline of its own, so
// ClearRandomSelected only has to switch it off; the guard in both keeps the borders of owned
// packs.
void SkinSelectButtonController::SetRandomSelected() {
  if (isAvailableForRandomSelection) ShowOutline(ButtonBorderSelectedColor, SelectedBorderWidth);
}

void SkinSelectButtonController::ClearRandomSelected() {
  if (!isAvailableForRandomSelection) return;
  if (Outline* outline = MainOutline()) outline->SetEnabled(false);
}

Outline* SkinSelectButtonController::MainOutline() const {
  return mainButton ? mainButton->GetGameObject().GetComponent<Outline>() : nullptr;
}

void SkinSelectButtonController::ShowOutline(Color color, float distance) {
  Outline* outline = MainOutline();
  if (!outline) return;
  outline->SetEffectColor(color);
  outline->SetEffectDistance({distance, distance});
  outline->SetEnabled(true);
}

// A cloned button must point at its own children, or it would draw on the original's. A new
// element pointer needs a line here too.
void SkinSelectButtonController::RemapReferences(const CloneMap& map) {
  map.Remap(mainButton);
  map.Remap(questionMarkText);
  map.Remap(requiredLevelText);
  map.Remap(comingSoonText);
  map.Remap(AlertImage);
  map.Remap(skinIcon);
}

}  // namespace mb
