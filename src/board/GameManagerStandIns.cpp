// Stand-ins for the beacons of the level's last moments until the effects land: the file
// that implements them replaces this one.

#include "src/game/GameManager.h"

namespace mb {

void GameManager::ShowBeacons() {}

void GameManager::HideBeacons() {}

}  // namespace mb
