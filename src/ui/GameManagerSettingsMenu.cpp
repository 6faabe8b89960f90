// GameManager's share of the settings menu, the haptics switch and the color-blind symbols
// switch. The menu counts as open
// exactly while the privacy-policy button shows; the switch is kept in the store and gates
// every haptic effect of the game.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerOptions.h"
#include "src/game/Progress.h"
#include "src/services/Channel.h"
#include "src/ui/ColorSymbolController.h"

namespace mb {
namespace {

void SetActiveIfSet(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void GameManager::ShowSettingMenu(bool visible) {
  const Enum_Channel channel = Channel::GetChannel(services.channel);
  SetActiveIfSet(btn_feedBack, visible && channel == Enum_Channel::Vivo);
  SetActiveIfSet(G_GengDuoJingCai, visible && channel == Enum_Channel::Oppo);
  SetActiveIfSet(PrivacyPolicyButton, visible);
  SetActiveIfSet(DisableVibrateButton, visible && enableHaptic);
  SetActiveIfSet(EnableVibrateButton, visible && !enableHaptic);
  SetActiveIfSet(DisableSymbolsButton, visible && colorBlindSymbols);
  SetActiveIfSet(EnableSymbolsButton, visible && !colorBlindSymbols);
}

void GameManager::ToggleSettingMenu() {
  ShowSettingMenu(!(PrivacyPolicyButton && PrivacyPolicyButton->IsActiveSelf()));
}

void GameManager::SettingsButtonTapped() { ToggleSettingMenu(); }

void GameManager::SetVibrateActive(bool enableVibrate) {
  enableHaptic = enableVibrate;
  SetActiveIfSet(EnableVibrateButton, !enableVibrate);
  SetActiveIfSet(DisableVibrateButton, enableVibrate);
}

void GameManager::OnEnableVibrateButtonPressed() {
  Progress(Prefs()).SetEnableHaptic(true);
  SetVibrateActive(true);
}

void GameManager::OnDisableVibrateButtonPressed() {
  Progress(Prefs()).SetEnableHaptic(false);
  SetVibrateActive(false);
}

void GameManager::SetColorBlindSymbols(bool on) {
  colorBlindSymbols = on;
  GetScene().WakeUpdatesOf<ColorSymbolController>();  // symbols sleep while they are off
  if (playerOptions) {
    PlayerOptions options = playerOptions->Get();
    options.colorBlindSymbols = on;
    playerOptions->Set(options);
  }
  // Only an open menu shows the switch.
  const bool open = PrivacyPolicyButton && PrivacyPolicyButton->IsActiveSelf();
  SetActiveIfSet(DisableSymbolsButton, open && on);
  SetActiveIfSet(EnableSymbolsButton, open && !on);
}

void GameManager::PrivacyPolicyButtonTapped() {
  if (services.channel) services.channel->ShowPrivacyPolicy();
}

void GameManager::PlayHaptic(HapticPattern pattern) {
  if (enableHaptic && services.haptics) services.haptics->Play(pattern, false);
}

}  // namespace mb
