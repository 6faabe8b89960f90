// GameManager's last-bead shine: when only a few beads of a big level are still out of their
// compartments, a beacon of each one's color marks where it lies, until the next change of a
// home count or the next press of the pointer.

#include <cstddef>

#include "engine/core/GameObject.h"
#include "src/board/BallController.h"
#include "src/board/BeaconController.h"
#include "src/board/BoardController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

Color BeaconColorOf(const GameManager& gm, const BallController& ball) {
  const auto index = static_cast<std::size_t>(ball.ballColor);
  return index < gm.ballColorSchemes.size() ? gm.ballColorSchemes[index].SpriteColor : Color::White();
}

}  // namespace

void GameManager::ShowBeacons() {
  const int beads = static_cast<int>(balls.size());
  if (!enableLastBeadShine || beads < minimumTotalBallCountToEnableBeadShine) return;
  if (board && board->rotating) return;
  // Every beacon ends hidden unless it marks a bead now. One that marks a bead again is
  // left on rather than switched off and on: the same end state, without the activation
  // walk (and its allocations) at every count change.
  std::size_t shown = 0;
  if (beads - totalBallsHome <= numberOfBeadsToShine) {
    for (const BallController* ball : balls) {
      if (ball->isHome || ball->captured) continue;
      // A home flag out of step with the counts must not reach past the pool.
      if (shown >= beacons.size()) break;
      GameObject* beacon = beacons[shown++];
      beacon->SetActive(true);
      if (auto* controller = beacon->GetComponent<BeaconController>()) {
        controller->SetBeaconAtPosition(BeaconColorOf(*this, *ball), ball->GetTransform().GetPosition());
      }
    }
  }
  for (std::size_t i = shown; i < beacons.size(); ++i) beacons[i]->SetActive(false);
}

void GameManager::HideBeacons() {
  for (GameObject* beacon : beacons) beacon->SetActive(false);
}

}  // namespace mb
