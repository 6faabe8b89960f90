#pragma once
// A Bullet dynamics world set up the way the game's scenes need it: Dbvt broadphase, one
// step per call of exactly the given length, multi-point contacts for non-spherical convex
// pairs (capsules and cylinders roll away without them, spheres jitter with them), contacts
// that last from step to step (sphere pairs included, small shapes too) so that deep piles
// come to rest, bounding boxes refreshed only for moving bodies and no solver rows that cannot
// act. The benchmark steps a bare BulletWorld to compare with the component layer, so every
// setting lives here.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactSolver.h"
#include "engine/physics/PairOrder.h"

namespace mb {

class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  /// True for the predictive (CCD) manifold being filled right now.
  bool IsNewestPredictiveManifold(const btPersistentManifold* manifold) const {
    const int n = m_predictiveManifolds.size();
    return n > 0 && m_predictiveManifolds[n - 1] == manifold;
  }
  /// Room for a predictive manifold of every moving body.
  void ReservePredictiveManifolds(int bodies) { m_predictiveManifolds.reserve(bodies); }
};

class BulletWorld {
 public:
  BulletWorld();
  /// A world whose solver is `solver` (a variant of ours, for comparing them side by side).
  explicit BulletWorld(std::unique_ptr<ContactSolver> solver);
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;
  ~BulletWorld();

  BulletDynamicsWorld& World() { return *world_; }
  btDbvtBroadphase& Broadphase() { return *broadphase_; }
  btCollisionDispatcher& Dispatcher() { return *dispatcher_; }

  void Step(float dt);
  /// Room for the contacts of a world of `bodies` bodies beyond Bullet's own pools (4,096
  /// manifolds and algorithms; a pile holds about eight and a half pairs a bead), in the
  /// solver's rows and for the other arrays a step fills, taken now, while bodies are made,
  /// rather than at each new peak of contacts in play.
  void ReserveContactRoom(int bodies);
  /// Forgets the broadphase's and the solver's history so that a world emptied and filled
  /// again steps exactly like a new one. Only has an effect on a world holding no objects.
  void ResetHistory();

 private:
  /// Blocks for the manifolds and algorithms of `pairs` pairs beyond Bullet's pools.
  void ReservePairBlocks(std::size_t pairs);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<ManifoldOrderedPairCache> pairs_;  ///< the broadphase's
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<ContactSolver> solver_;
  std::unique_ptr<btConvexPenetrationDepthSolver> depthSolver_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> multiPointConvex_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> spherePair_;
  std::unique_ptr<BulletDynamicsWorld> world_;
  std::size_t reservedPairs_ = 0;  ///< beyond Bullet's pools, by ReserveContactRoom
  std::size_t reservedRoom_ = 0;   ///< bytes of block room, by ReserveContactRoom
};

/// What a body needs to know about its shapes to be tuned.
struct BodyTuning {
  float innerRadius = 0.5f;  ///< half the thinnest extent of its shapes (CCD size)
  bool rolls = true;         ///< has a sphere, capsule or cylinder: give it rolling friction
  float friction = 0.5f;
  float restitution = 0.0f;
};

/// Rolling friction and sleeping thresholds for g = -100 so that resting shapes sleep, and continuous collision
/// for bodies small enough to pass through a thin board at g = -100 in one step.
void ApplyBodyTuning(btRigidBody& body, const BodyTuning& tuning);

}  // namespace mb
