/*
 * Collides two spheres in closed form, holding one manifold for the algorithm's whole life. The
 * constructor takes it from the dispatcher, processCollision adds at most one point to it per
 * call, and the destructor gives it back.
 */
#include "engine/physics/SpherePairContacts.h"

namespace mb {

SpherePairAlgorithm::SpherePairAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
    : btActivatingCollisionAlgorithm(info, a, b),
      manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}

SpherePairAlgorithm::~SpherePairAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SpherePairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo&, btManifoldResult* result) {
  result->setPersistentManifold(manifold_);
  const auto* sphereA = static_cast<const btSphereShape*>(a->getCollisionShape());
  const auto* sphereB = static_cast<const btSphereShape*>(b->getCollisionShape());
  const btVector3 centerA = a->getWorldTransform().getOrigin();
  const btVector3 centerB = b->getWorldTransform().getOrigin();
  const btVector3 diff = centerA - centerB;
  const btScalar length = diff.length();
  // Negative when the spheres overlap: radii of 0.5 each with centers 0.9 apart give -0.1, and 1.2
  // apart give 0.2.
  const btScalar distance = length - (sphereA->getRadius() + sphereB->getRadius());
  // Within the breaking threshold the point is kept (and matched to last step's, impulse
  // included); beyond it the pair has let go.
  if (distance <= manifold_->getContactBreakingThreshold() && length > SIMD_EPSILON) {
    // The length check above keeps this division from zero; the normal points from B towards A.
    const btVector3 normalOnB = diff / length;
    result->addContactPoint(normalOnB, centerB + sphereB->getRadius() * normalOnB, distance);
  }
  // Runs even when no point was added, so that old points the spheres have moved away from are
  // dropped.
  result->refreshContactPoints();
}

btCollisionAlgorithm* SpherePairAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  // The dispatcher owns this memory, hence the placement new.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SpherePairAlgorithm));
  return new (memory) SpherePairAlgorithm(info, a, b);
}

}  // namespace mb
