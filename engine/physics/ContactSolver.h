#pragma once
// Bullet's sequential impulse solver without the rows that cannot act. For every contact point
// of two bodies with rolling friction Bullet adds three turning rows: two against rolling and
// one against spinning about the contact normal, and the last has the pair's spinning friction
// as its limit. Our bodies have none (a spinning bead is slowed by its rolling friction and
// its drag), so that row is clamped to zero in every iteration: on a board of spheres a fifth
// of all rows. Leaving it out changes no impulse.

#include <btBulletDynamicsCommon.h>

namespace mb {

class ContactSolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
};

}  // namespace mb
