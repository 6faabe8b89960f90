/*
 * Writes a single pair into the layer table of the given world.
 */
#include "src/board/BoardLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace mb {

void ConfigureBoardLayers(PhysicsWorld& physics) {
  physics.SetLayerCollision(kHeldBeadLayer, kBoundaryLayer, false);
}

}  // namespace mb
