// Collision enters: Bullet reports each manifold getting its first point while it steps; we
// note the manifold and, after the step, turn it into a pair of colliders. Predictive (CCD)
// manifolds are skipped: they live one step and would report a contact before it happens.

#include "engine/physics/WorldState.h"

namespace mb {
namespace {

WorldState* g_capturing = nullptr;
ContactStartedCallback g_previousCallback = nullptr;

void OnContactStarted(btPersistentManifold* const& manifold) {
  if (!g_capturing || g_capturing->bullet.World().IsNewestPredictiveManifold(manifold)) return;
  g_capturing->startedContacts.push_back(manifold);
}

const ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kStaticObject) return static_cast<const ColliderState*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyState*>(object->getUserPointer());
  if (body->colliders.empty()) return nullptr;
  const bool compound = body->ownShape && body->ownShape->isCompound();
  if (compound && childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->colliders.size()) {
    return body->colliders[static_cast<std::size_t>(childIndex)];
  }
  return body->colliders.front();
}

int DeepestPoint(const btPersistentManifold& manifold) {
  int best = 0;
  for (int i = 1; i < manifold.getNumContacts(); ++i) {
    if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(best).getDistance()) best = i;
  }
  return best;
}

}  // namespace

void BeginContactCapture(WorldState& w) {
  w.startedContacts.clear();
  g_capturing = &w;
  g_previousCallback = gContactStartedCallback;
  gContactStartedCallback = &OnContactStarted;
}

void EndContactCapture(WorldState&) {
  gContactStartedCallback = g_previousCallback;
  g_capturing = nullptr;
}

void CollectContactEvents(WorldState& w) {
  // The manifolds noted are alive: Bullet frees manifolds only in its next broadphase pass.
  for (const btPersistentManifold* manifold : w.startedContacts) {
    if (manifold->getNumContacts() == 0) continue;
    const btManifoldPoint& point = manifold->getContactPoint(DeepestPoint(*manifold));
    const ColliderState* a = ColliderOf(manifold->getBody0(), point.m_index0);
    const ColliderState* b = ColliderOf(manifold->getBody1(), point.m_index1);
    if (a && b) w.contacts.push_back({EventKind::CollisionEnter, a->handle, b->handle});
  }
  w.startedContacts.clear();
}

}  // namespace mb
