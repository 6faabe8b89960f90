#pragma once
// Islands that let a resting compartment sleep while the next one moves.
//
// Bullet joins two bodies into one island for every pair its broadphase holds, and it lets an
// island sleep only as a whole. A board's compartments are parted by dividers thinner than a
// bead, so the boxes of beads on either side overlap and the whole board becomes one island:
// while the tube stirs one compartment, the resting beads of every other stay awake. Here a
// pair joins its bodies as in Bullet unless one of them rests (sleeps, or has been still long
// enough to) and neither moves fast: then only a contact joins them, a point in their
// manifold in this step or the last (a body that rested on one that has just moved away falls
// with it). Where nothing rests the islands, and the order in which the solver takes their
// contacts, are Bullet's own. A body that comes into contact with a sleeping one joins its
// island in the same step, before the solver runs, and wakes it as Bullet would, with the
// step's gravity. Bodies only near each other may now be in different islands: the solver
// must then be given no manifold without points (ContactSolver), or it would step a body of
// one island with another's.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace mb {

class ContactIslands : public btSimulationIslandManager {
 public:
  /// Called by Bullet in each step after the narrowphase, before islands are built.
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  /// Wakes the sleepers of islands with an awake body before Bullet does, with this step's
  /// gravity: Bullet gave gravity before the step only to the bodies awake then.
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  void Unite(const btCollisionObject& a, const btCollisionObject& b);

  int step_ = 0;  ///< steps taken; a manifold's companion id A holds the last one it had a point in
  btAlignedObjectArray<char> awakeIsland_;  ///< by island: holds a body that keeps it awake
};

}  // namespace mb
