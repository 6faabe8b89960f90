#include "engine/physics/ContactIslands.h"

namespace mb {

namespace {

bool Resting(const btCollisionObject& object) {
  const int state = object.getActivationState();
  return state == WANTS_DEACTIVATION || state == ISLAND_SLEEPING;
}

// A body faster than this (units/s: a bead dropped or thrown, not one jostled in a pile) may
// reach what its box overlaps within the step, as Bullet's own islands expect.
constexpr btScalar kFast = 10;

bool Fast(const btCollisionObject& object) {
  const btRigidBody* body = btRigidBody::upcast(&object);
  return body && body->getLinearVelocity().length2() > kFast * kFast;
}

}  // namespace

void ContactIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  ++step_;
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  // As Bullet's own: the bodies that can move, numbered in world order, each an island of its
  // own (storeIslandActivationState reads the numbers so), and the solver's marks cleared.
  int islands = 0;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject& object = *objects[i];
    if (!object.isStaticOrKinematicObject()) object.setIslandTag(islands++);
    object.setCompanionId(-1);
    object.setHitFraction(1);
  }
  initUnionFind(islands);
  // Bullet's pairs first, in its order, so that where nothing rests the islands (and the order
  // in which the solver takes their contacts) are Bullet's own.
  btOverlappingPairCache& pairs = *world->getPairCache();
  for (int i = 0; i < pairs.getNumOverlappingPairs(); ++i) {
    const btBroadphasePair& pair = pairs.getOverlappingPairArrayPtr()[i];
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if ((Resting(*a) || Resting(*b)) && !Fast(*a) && !Fast(*b)) continue;
    Unite(*a, *b);
  }
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
    // Touching now or in the last step: a body that rested on one that has just moved away
    // falls with it rather than falling asleep in the air.
    if (manifold.getNumContacts() > 0) {
      manifold.m_companionIdA = step_;
    } else if (manifold.m_companionIdA != step_ - 1) {
      continue;
    }
    Unite(*manifold.getBody0(), *manifold.getBody1());
  }
}

void ContactIslands::Unite(const btCollisionObject& a, const btCollisionObject& b) {
  if (a.mergesSimulationIslands() && b.mergesSimulationIslands()) {
    getUnionFind().unite(a.getIslandTag(), b.getIslandTag());
  }
}

void ContactIslands::storeIslandActivationState(btCollisionWorld* world) {
  btSimulationIslandManager::storeIslandActivationState(world);
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  awakeIsland_.resize(getUnionFind().getNumElements());
  for (int i = 0; i < awakeIsland_.size(); ++i) awakeIsland_[i] = 0;
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& object = *objects[i];
    const int state = object.getActivationState();
    if (object.getIslandTag() >= 0 && (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION)) {
      awakeIsland_[object.getIslandTag()] = 1;
    }
  }
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject& object = *objects[i];
    if (object.getIslandTag() < 0 || !awakeIsland_[object.getIslandTag()]) continue;
    if (object.getActivationState() != ISLAND_SLEEPING) continue;
    // What Bullet does next for every sleeper in an island with an awake body, and the
    // gravity the sleeper would have had: without it, the contacts that held its weight when it
    // fell asleep would throw it up in this step.
    object.setActivationState(WANTS_DEACTIVATION);
    object.setDeactivationTime(0);
    if (btRigidBody* body = btRigidBody::upcast(&object)) body->applyGravity();
  }
}

}  // namespace mb
