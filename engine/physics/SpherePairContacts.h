#pragma once
// Sphere against sphere with a contact that lasts from step to step. Bullet's own sphere pair
// clears its manifold every step, so each bead-on-bead contact starts the solver from zero
// impulse (no warm start): in a pile some layers deep the solver's ten iterations then never
// carry the weight down, the beads sink at about one step of gravity while the position
// correction lifts them back, and a resting pile stays awake for good.

#include <btBulletDynamicsCommon.h>

namespace mb {

class SpherePairAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  SpherePairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b);
  ~SpherePairAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace mb
