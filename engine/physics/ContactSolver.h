#pragma once
// Bullet's sequential impulse solver without the work that cannot change an impulse.
//
// For every contact point of two bodies with rolling friction Bullet adds three turning rows:
// two against rolling and one against spinning about the contact normal, and the last has the
// pair's spinning friction as its limit. Our bodies have none (a spinning bead is slowed by its
// rolling friction and its drag), so that row is clamped to zero in every iteration: on a
// board of spheres a fifth of all rows. They are left out.
//
// The split impulse pass pushes apart contacts that are deeper than Bullet's split threshold,
// and in each of its iterations it walks every contact row; the rows of shallower contacts
// have nothing to push and give nothing. Only the deep ones are walked (in the same order,
// with the same early end), so a pile of 1,000 beads with a few deep contacts no longer pays
// for 10 passes over all its 11,000 contacts.
//
// Each iteration solves its rows in a loop of our own, with the row inlined: Bullet calls
// every row through a function pointer, and the rows were a fifth of a step at 1,000 flat
// beads. The arithmetic is Bullet's own, term for term, so every impulse is the same to the
// bit. Joints, a shuffled or interleaved order go to Bullet's loop; the game uses none.

#include <btBulletDynamicsCommon.h>

namespace mb {

class ContactSolver : public btSequentialImpulseConstraintSolver {
 public:
  /// Room in the solver's rows for a world of `bodies` bodies, taken now rather than at each
  /// new peak of contacts in play.
  void ReserveRows(int bodies);

 protected:
  void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int bodyCount,
                                                     btPersistentManifold** manifolds, int manifoldCount,
                                                     btTypedConstraint** constraints, int constraintCount,
                                                     const btContactSolverInfo& info, btIDebugDraw* draw) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int bodyCount,
                                btPersistentManifold** manifolds, int manifoldCount, btTypedConstraint** constraints,
                                int constraintCount, const btContactSolverInfo& info, btIDebugDraw* draw) override;

 private:
  /// One iteration over the contact, friction and turning rows, as Bullet's loop does it.
  btScalar SolveContactRows();

  btAlignedObjectArray<int> deepRows_;  ///< rows with a penetration to push out, in solving order
};

}  // namespace mb
