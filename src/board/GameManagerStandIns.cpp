// Stand-ins for the level's last moments until the completion flow and the beacons land:
// the files that implement them replace this one.

#include "src/game/GameManager.h"

namespace mb {

void GameManager::GameComplete() {
  if (levelComplete) return;  // repeated calls within one level are ignored
  levelComplete = true;
}

void GameManager::ShowBeacons() {}

void GameManager::HideBeacons() {}

}  // namespace mb
