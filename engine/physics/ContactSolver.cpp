#include "engine/physics/ContactSolver.h"

namespace mb {
namespace {

// Contact points and turning rows a body may bring at most: the deepest piles of flat beads
// measured 11 points a bead, and 6 turning rows before the spinning ones are left out.
constexpr int kContactsPerBody = 16;
constexpr int kTurningRowsPerBody = 8;

}  // namespace

void ContactSolver::ReserveRows(int bodies) {
  const int contacts = bodies * kContactsPerBody;
  m_tmpSolverBodyPool.reserve(bodies + 1);  // and the one for every static body
  m_tmpSolverContactConstraintPool.reserve(contacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
  m_tmpSolverContactRollingFrictionConstraintPool.reserve(bodies * kTurningRowsPerBody);
  m_orderTmpConstraintPool.reserve(contacts);
  m_orderFrictionConstraintPool.reserve(contacts);
  deepRows_.reserve(contacts);
}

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

void ContactSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject**, int, btPersistentManifold**,
                                                                  int, btTypedConstraint**, int,
                                                                  const btContactSolverInfo& info, btIDebugDraw*) {
  if (!info.m_splitImpulse) return;
  deepRows_.resize(0);
  for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
    const int row = m_orderTmpConstraintPool[j];
    // Bullet's row pass returns at once for a row with nothing to push out.
    if (m_tmpSolverContactConstraintPool[row].m_rhsPenetration != 0) deepRows_.push_back(row);
  }
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    btScalar residual = 0;
    for (int j = 0; j < deepRows_.size(); ++j) {
      const btSolverConstraint& row = m_tmpSolverContactConstraintPool[deepRows_[j]];
      const btScalar change = resolveSplitPenetrationImpulse(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                             m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
      residual = btMax(residual, change * change);
    }
    if (residual <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
  }
}

}  // namespace mb
