#include "engine/physics/ContactSolver.h"

namespace mb {
namespace {

// Contact points and turning rows a body may bring at most: the deepest piles of flat beads
// measured 11 points a bead, and 6 turning rows before the spinning ones are left out.
constexpr int kContactsPerBody = 16;
constexpr int kTurningRowsPerBody = 8;

// Bullet's row, inlined: the impulse that brings the pair's relative speed along the row to
// its target, clamped to [lower, upper] in sum, applied to both bodies. Returns the change
// per unit of the row's mass, as Bullet's row does, for the solver's early end.
template <bool kUpperLimit>
inline btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  const btScalar speedA = c.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
                          c.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity());
  const btScalar speedB = c.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
                          c.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity());
  delta -= speedA * c.m_jacDiagABInv;
  delta -= speedB * c.m_jacDiagABInv;
  const btScalar sum = btScalar(c.m_appliedImpulse) + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (kUpperLimit && sum > c.m_upperLimit) {
    delta = c.m_upperLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, delta);
  b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, delta);
  return delta * (1. / c.m_jacDiagABInv);  // in double, as Bullet's
}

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

btScalar ContactSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int bodyCount,
                                             btPersistentManifold** manifolds, int manifoldCount,
                                             btTypedConstraint** constraints, int constraintCount,
                                             const btContactSolverInfo& info, btIDebugDraw* draw) {
  const int ownOrder = SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
  if (constraintCount != 0 || m_tmpSolverNonContactConstraintPool.size() != 0 || (info.m_solverMode & ownOrder)) {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, bodyCount, manifolds,
                                                                     manifoldCount, constraints, constraintCount,
                                                                     info, draw);
  }
  return iteration < info.m_numIterations ? SolveContactRows() : 0;
}

btScalar ContactSolver::SolveContactRows() {
  if (m_tmpSolverBodyPool.size() == 0) return 0;
  btSolverBody* bodies = &m_tmpSolverBodyPool[0];
  btScalar residual = 0;
  const auto keep = [&residual](btScalar change) { residual = btMax(residual, change * change); };
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int j = 0; j < contacts; ++j) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
    keep(SolveRow<false>(bodies[row.m_solverBodyIdA], bodies[row.m_solverBodyIdB], row));
  }
  const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
  for (int j = 0; j < frictions; ++j) {
    btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
    const btScalar normal = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (!(normal > btScalar(0))) continue;
    row.m_lowerLimit = -(row.m_friction * normal);
    row.m_upperLimit = row.m_friction * normal;
    keep(SolveRow<true>(bodies[row.m_solverBodyIdA], bodies[row.m_solverBodyIdB], row));
  }
  const int turning = m_tmpSolverContactRollingFrictionConstraintPool.size();
  for (int j = 0; j < turning; ++j) {
    btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
    const btScalar normal = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (!(normal > btScalar(0))) continue;
    btScalar limit = row.m_friction * normal;
    if (limit > row.m_friction) limit = row.m_friction;
    row.m_lowerLimit = -limit;
    row.m_upperLimit = limit;
    keep(SolveRow<true>(bodies[row.m_solverBodyIdA], bodies[row.m_solverBodyIdB], row));
  }
  return residual;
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
