#pragma once
// The whole game with the skins panel driven through the pointer: open it, tap pack
// buttons and the unlock, video and close controls, hold the gesture's elements.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "src/skins/SkinSelectButtonController.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {

using State = SkinSelectButtonController::ButtonState;

class SkinsPanelFixture : public StartupFixture {
 protected:
  /// The game started with `coins` and the level of `levelIndex` handed to the player.
  void StartWith(int coins, int levelIndex = 0) {
    store.SetInt("EarnedCoins", coins);
    store.SetInt("CurrentLevel", levelIndex);
    store.SetString("NewUser", "true");
    Start();
    RunSeconds(1.2);
  }
  SkinSelectButtonController& Pack(int id) { return *Game().skinSelectButtons.at(static_cast<std::size_t>(id)); }
  State StateOf(int id) { return Pack(id).buttonState; }
  bool Shown(const Component* c) { return c && c->GetGameObject().IsActiveInHierarchy(); }
  bool PanelOpen() { return Game().skinsUiPanel->IsActiveSelf(); }
  bool Outlined(int id) { return Pack(id).mainButton->GetGameObject().GetComponent<Outline>()->IsEnabled(); }
  void OpenPanel() { Tap("openSkinsUIButton"); }
  void ClosePanel() { Tap("CloseSkinsUiButton"); }
  void TapPack(int id) { Tap("SkinButton" + std::to_string(id)); }
  void TapUnlock() { Tap("skinsUiUnlockRandomButton"); }
  /// Presses element `name`, keeps it down for `seconds` and lets go.
  void Hold(const std::string& name, double seconds);
  /// Owns (and has selected once) every pack that the random unlock could win but those listed.
  void OwnRandomPacksExcept(std::initializer_list<int> left);
  /// Pack ids whose button is in `state`.
  std::vector<int> PacksIn(State state);
  int DesignEvents(const std::string& name);
  float UnlockAlpha() { return Game().skinsUiUnlockRandomButtonImages.front()->GetAlpha(); }
};

}  // namespace mb::test
