/*
 * Gives game code a body whose settings live in the component and whose Bullet object lives in a
 * BodyState registered with the world. Enabling registers that state and disabling or destroying
 * unregisters it. Until the body is in the simulation, velocities and forces collect in the
 * pending fields, and the getters read those; afterwards calls go straight to Bullet. Mode changes
 * are flagged for the next step, and moves go through the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

// Keeps the divisions by mass_ finite, and keeps Bullet from taking a zero mass to mean a static
// body.
constexpr float kMinMass = 1e-4f;

// Null unless the body is registered and in the simulation. Callers take null as the sign to use
// the pending fields or do nothing.
btRigidBody* LiveBody(const std::unique_ptr<BodyState>& state) {
  return state && state->world && state->inWorld ? state->body.get() : nullptr;
}

/// Whether setting `to` (from `from`) must wake the body and restart its rest clock. Slowing a
/// resting body down does not: code that stops beads (the tube stops each bead that leaves
/// it, and a pile's beads jitter in and out of it) would otherwise keep a pile awake for good.
/// A sleeping body has no velocity; it wakes for any new one.
bool Wakes(const btRigidBody& body, const btVector3& from, const btVector3& to, float sleepingSpeed) {
  if (!body.isActive()) return !to.fuzzyZero();
  // With a sleeping speed of 0.8, slowing from 0.5 to 0.3 does not wake, but speeding up from 0.3
  // to 0.5 does, and so does slowing from 2 to 1. Squared lengths avoid the roots.
  return to.length2() > from.length2() || to.length2() > sleepingSpeed * sleepingSpeed;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Copies settings only. Pending motion and the BodyState stay behind, so the copy starts at rest
// and unregistered until it is enabled itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_) {}

Rigidbody::~Rigidbody() {
  // The world keeps plain pointers to body states, so this one must be taken out before state_ is
  // freed.
  if (state_ && state_->world) UnregisterBody(*state_->world, *state_);
}

void Rigidbody::OnEnable() {
  Engine* engine = GetScene().GetEngine();
  PhysicsWorld* world = engine ? engine->Find<PhysicsWorld>() : nullptr;
  if (!world) return;
  // An existing state is reused when the component is enabled again.
  if (!state_) state_ = std::make_unique<BodyState>();
  RegisterBody(world->GetState(), *this, *state_);
}

void Rigidbody::OnDisable() {
  if (state_ && state_->world) UnregisterBody(*state_->world, *state_);
}

void Rigidbody::SetMass(float mass) {
  // With the limit as first argument, std::max also turns NaN into the limit.
  mass_ = std::max(kMinMass, mass);
  btRigidBody* body = LiveBody(state_);
  if (!body || state_->kinematic) return;
  btVector3 inertia(0, 0, 0);
  // Without colliders the inertia stays zero, which Bullet reads as infinite: torques do not turn
  // the body.
  if (!state_->colliders.empty()) body->getCollisionShape()->calculateLocalInertia(mass_, inertia);
  body->setMassProps(mass_, inertia);
  // setMassProps changes only the local inertia; this carries it to the world-space tensor that
  // the solver uses.
  body->updateInertiaTensor();
  body->activate(true);
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.0f, drag); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(0.0f, drag); }

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (state_ && state_->world) state_->modeDirty = true;
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (state_ && state_->world && state_->body) ApplyGravity(*state_->world, *state_);
}

Vec3 Rigidbody::GetVelocity() const {
  const btRigidBody* body = LiveBody(state_);
  return body ? ToVec3(body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  btRigidBody* body = LiveBody(state_);
  if (!body) {
    pendingVelocity_ = velocity;
    return;
  }
  if (state_->kinematic) return;
  const btVector3 v = ToBt(velocity);
  // Decided before the write, since afterwards the old velocity is gone and the two speeds would
  // compare equal.
  const bool wake = Wakes(*body, body->getLinearVelocity(), v, body->getLinearSleepingThreshold());
  body->setLinearVelocity(v);
  if (wake) body->activate(true);
}

Vec3 Rigidbody::GetAngularVelocity() const {
  const btRigidBody* body = LiveBody(state_);
  return body ? ToVec3(body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  btRigidBody* body = LiveBody(state_);
  if (!body) {
    pendingAngularVelocity_ = velocity;
    return;
  }
  if (state_->kinematic) return;
  const btVector3 v = ToBt(velocity);
  const bool wake = Wakes(*body, body->getAngularVelocity(), v, body->getAngularSleepingThreshold());
  body->setAngularVelocity(v);
  if (wake) body->activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* body = LiveBody(state_);
  if (!body) {
    switch (mode) {
      case ForceMode::Force: pendingForce_ += force; break;
      // Converted with the mass at the time of the call: an acceleration of 10 at mass 2 is stored
      // as a force of 20, and a later SetMass does not rescale it.
      case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
      // An impulse acts at once, so it becomes velocity rather than force: 6 at mass 2 adds 3.
      case ForceMode::Impulse: pendingVelocity_ += force / mass_; break;
      case ForceMode::VelocityChange: pendingVelocity_ += force; break;
    }
    return;
  }
  // A sleeping body ignores forces until it is woken.
  body->activate(true);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + ToBt(force)); break;
  }
}

void Rigidbody::Sleep() {
  btRigidBody* body = LiveBody(state_);
  if (!body || state_->kinematic) return;
  // Wakes relies on a sleeping body having no velocity, so both are cleared before the state
  // changes.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = LiveBody(state_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = LiveBody(state_);
  // A body not yet in the simulation reports false.
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

// Only the transform changes here; the world passes the new pose to the body at its next step.
void Rigidbody::MovePosition(Vec3 position) { GetTransform().SetPosition(position); }
void Rigidbody::MoveRotation(Quat rotation) { GetTransform().SetRotation(rotation); }

}  // namespace mb
