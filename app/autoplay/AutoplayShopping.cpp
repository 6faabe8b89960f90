// The autoplay player in the skins panel: before a level starts it opens the panel when the
// balance covers the price of a random unlock and a pack is still to be won, taps the unlock
// button, waits for the roulette to end and closes the panel, which starts the level over
// in the won pack.

#include "app/autoplay/Autoplayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

const Transform* Descendant(const Transform& parent, const char* name) {
  if (const Transform* child = parent.FindChild(name)) return child;
  for (const Transform* child : parent.GetChildren()) {
    if (const Transform* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

/// The panel's element of that name, at any depth (the close button sits in a corner holder).
const GameObject* PanelChild(const GameManager& game, const char* name) {
  if (!game.skinsUiPanel) return nullptr;
  const Transform* child = Descendant(game.skinsUiPanel->GetTransform(), name);
  return child ? &child->GetGameObject() : nullptr;
}

}  // namespace

bool Autoplayer::CanBuySkin() const {
  GameManager& game = *world_.gameManager;
  return game.EarnedCoins >= game.nextRandomUnlockAmount && !game.GetListOfUnacquiredSkinIDs().empty();
}

bool Autoplayer::Shop(Input& input) {
  GameManager& game = *world_.gameManager;
  if (!settings_.buySkins || game.levelComplete) return false;
  Vec2 center;
  const bool open = game.skinsUiPanel && game.skinsUiPanel->IsActiveInHierarchy();
  if (!open) {
    boughtThisVisit_ = false;
    const bool splash = game.SplashScreenPanel && game.SplashScreenPanel->IsActiveInHierarchy();
    if (splash || game.userTapped || !game.gameInProgress || !CanBuySkin()) return false;
    if (!SeesSteady(game.openSkinsUIButton, center)) return true;
    StartTap(input, center, Phase::Watch);
    return true;
  }
  if (game.IsRandomSkinSelectionInProgress()) return true;  // the roulette runs; closing is refused
  if (!boughtThisVisit_ && CanBuySkin()) {
    if (!SeesSteady(game.skinsUiUnlockRandomButton, center, false)) return true;
    boughtThisVisit_ = true;
    ++skinsBought_;
    StartTap(input, center, Phase::Watch);
    return true;
  }
  if (SeesSteady(PanelChild(game, "CloseSkinsUiButton"), center, false)) StartTap(input, center, Phase::Watch);
  return true;
}

}  // namespace mb
