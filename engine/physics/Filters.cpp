// Layers as Bullet broadphase filters: group = the layer's bit, mask = the layer's row.

#include "engine/physics/WorldState.h"

namespace mb {

// Layer 5 gives 32. An invalid layer gives 0, a group that shares no bit with any mask.
std::uint32_t GroupBit(int layer) { return IsValidLayer(layer) ? std::uint32_t{1} << layer : 0; }

// Returns true only when the stored filter changed, so callers refresh just those objects. An
// object without a broadphase proxy has nowhere to keep a filter and gives false.
bool SetFilter(btCollisionObject& object, std::uint32_t group, std::uint32_t mask) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return false;
  const int g = static_cast<int>(group);
  const int m = static_cast<int>(mask);
  if (proxy->m_collisionFilterGroup == g && proxy->m_collisionFilterMask == m) return false;
  proxy->m_collisionFilterGroup = g;
  proxy->m_collisionFilterMask = m;
  return true;
}

void RefreshAllFilters(WorldState& w) {
  ++w.layersVersion;
  auto& world = w.bullet.World();
  for (BodyState* b : w.bodies) {
    if (!b || !b->inWorld) continue;
    if (SetBodyFilter(w, *b)) {
      // Bullet tests group and mask when a pair forms. Recreating the proxy drops the pairs made
      // under the old filter.
      world.refreshBroadphaseProxy(b->body.get());
      // A sleeping body could otherwise stay resting on something it no longer collides with.
      b->body->activate(true);
    }
  }
  for (ColliderState* c : w.statics) {
    if (c->staticObject && SetFilter(*c->staticObject, GroupBit(c->layer), w.layers.Row(c->layer))) {
      world.refreshBroadphaseProxy(c->staticObject.get());
    }
  }
  w.filtersDirty = false;
}

}  // namespace mb
