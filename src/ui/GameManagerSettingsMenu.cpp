// GameManager's share of the settings menu, the haptics switch and the color-blind symbols
// switch. The menu counts as open
// exactly while the privacy-policy button shows; the switch is kept in the store and gates
// every haptic effect of the game.

#include "engine/core/Activation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerOptions.h"
#include "src/game/Progress.h"
#include "src/services/Channel.h"
#include "src/ui/ColorSymbolController.h"

namespace mb {

void GameManager::ShowSettingMenu(bool visible) {
  const Enum_Channel channel = Channel::GetChannel(services.channel);
  Show(btn_feedBack, visible && channel == Enum_Channel::Vivo);
  Show(G_GengDuoJingCai, visible && channel == Enum_Channel::Oppo);
  Show(PrivacyPolicyButton, visible);
  Show(DisableVibrateButton, visible && enableHaptic);
  Show(EnableVibrateButton, visible && !enableHaptic);
  Show(DisableSymbolsButton, visible && colorBlindSymbols);
  Show(EnableSymbolsButton, visible && !colorBlindSymbols);
}

void GameManager::ToggleSettingMenu() {
  ShowSettingMenu(!(PrivacyPolicyButton && PrivacyPolicyButton->IsActiveSelf()));
}

void GameManager::SettingsButtonTapped() { ToggleSettingMenu(); }

void GameManager::SetVibrateActive(bool enableVibrate) {
  enableHaptic = enableVibrate;
  Show(EnableVibrateButton, !enableVibrate);
  Show(DisableVibrateButton, enableVibrate);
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
  Show(DisableSymbolsButton, open && on);
  Show(EnableSymbolsButton, open && !on);
}

void GameManager::PrivacyPolicyButtonTapped() {
  if (services.channel) services.channel->ShowPrivacyPolicy();
}

void GameManager::PlayHaptic(HapticPattern pattern) {
  if (enableHaptic && services.haptics) services.haptics->Play(pattern, false);
}

}  // namespace mb
