#include "engine/physics/ContactSolver.h"

namespace mb {

void ContactSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
  btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
  // Turning rows are found by none: each names its contact point, which keeps its own index.
  btConstraintArray& rows = m_tmpSolverContactRollingFrictionConstraintPool;
  int kept = 0;
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].m_friction == 0) continue;  // its limits are 0 times the normal impulse
    if (kept != i) rows[kept] = rows[i];
    ++kept;
  }
  rows.resize(kept);
}

}  // namespace mb
