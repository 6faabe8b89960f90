/*
 * Finds skin records and bead prefabs for the level code, answering null when nothing matches.
 */
#include <cstddef>

#include "src/game/GameManager.h"

namespace mb {

const SkinObjectData* GameManager::GetSkinObjectData(SkinObject skinObject) const {
  for (const SkinObjectData& data : skinObjects) {
    if (data.skinObject == skinObject) return &data;
  }
  return nullptr;
}

BallController* GameManager::GetBallPrefabFromShape(BallShape shape) const {
  const int slot = BallPrefabSlot(shape);
  // The sign is checked first, as casting a negative slot would make it a huge index.
  if (slot < 0 || static_cast<std::size_t>(slot) >= ballPrefabs.size()) return nullptr;
  return ballPrefabs[static_cast<std::size_t>(slot)];
}

}  // namespace mb
