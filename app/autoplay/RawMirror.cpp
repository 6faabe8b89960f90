#include "app/autoplay/RawMirror.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

std::unique_ptr<btRigidBody> CopyBody(const btRigidBody& from) {
  const btScalar inverseMass = from.getInvMass();
  const btScalar mass = inverseMass > 0 ? 1 / inverseMass : 0;
  const btVector3 inverseInertia = from.getInvInertiaDiagLocal();
  const btVector3 inertia(inverseInertia.x() > 0 ? 1 / inverseInertia.x() : 0,
                          inverseInertia.y() > 0 ? 1 / inverseInertia.y() : 0,
                          inverseInertia.z() > 0 ? 1 / inverseInertia.z() : 0);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()),
                                                inertia);
  info.m_startWorldTransform = from.getWorldTransform();
  info.m_friction = from.getFriction();
  info.m_rollingFriction = from.getRollingFriction();
  info.m_spinningFriction = from.getSpinningFriction();
  info.m_restitution = from.getRestitution();
  info.m_linearDamping = from.getLinearDamping();
  info.m_angularDamping = from.getAngularDamping();
  auto body = std::make_unique<btRigidBody>(info);
  body->setCollisionFlags(from.getCollisionFlags());
  body->setCcdMotionThreshold(from.getCcdMotionThreshold());
  body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
  body->setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
  body->setLinearFactor(from.getLinearFactor());
  body->setAngularFactor(from.getAngularFactor());
  return body;
}

/// A held bead is massless and kinematic in the game: the copy must be too, or the raw world
/// pushes a dynamic bead where the game moves a kinematic one.
void MirrorMass(const btRigidBody& from, btRigidBody& to) {
  if (from.getInvMass() == to.getInvMass() && from.getInvInertiaDiagLocal() == to.getInvInertiaDiagLocal()) return;
  const btScalar mass = from.getInvMass() > 0 ? 1 / from.getInvMass() : 0;
  const btVector3 inverse = from.getInvInertiaDiagLocal();
  const btVector3 inertia(inverse.x() > 0 ? 1 / inverse.x() : 0, inverse.y() > 0 ? 1 / inverse.y() : 0,
                          inverse.z() > 0 ? 1 / inverse.z() : 0);
  to.setMassProps(mass, inertia);
  to.updateInertiaTensor();
}

/// A layer change in the game changes the body's broadphase group and mask.
void MirrorFilter(const btRigidBody& from, btRigidBody& to, btDiscreteDynamicsWorld& world) {
  const btBroadphaseProxy* original = from.getBroadphaseHandle();
  btBroadphaseProxy* copy = to.getBroadphaseHandle();
  if (!original || !copy) return;
  if (original->m_collisionFilterGroup == copy->m_collisionFilterGroup &&
      original->m_collisionFilterMask == copy->m_collisionFilterMask) {
    return;
  }
  copy->m_collisionFilterGroup = original->m_collisionFilterGroup;
  copy->m_collisionFilterMask = original->m_collisionFilterMask;
  world.refreshBroadphaseProxy(&to);
}

}  // namespace

RawMirror::RawMirror(PhysicsWorld& game) : game_(game.GetState().bullet.World()) {
  raw_.World().setGravity(game_.getGravity());
  Sync();
}

RawMirror::~RawMirror() {
  for (Copy& copy : copies_) raw_.World().removeRigidBody(copy.body.get());
}

bool RawMirror::IsMirrored(const btRigidBody& original) {
  return original.getBroadphaseHandle() &&
         !(original.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

void RawMirror::MatchBodies() {
  // Bodies the game removed or reshaped since (a copy shares its original's shape) go; bodies
  // it made come, so that a long run stays a copy of the game's world.
  live_.clear();
  const btCollisionObjectArray& objects = game_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    if (const btRigidBody* body = btRigidBody::upcast(objects[i]); body && IsMirrored(*body)) live_.insert(body);
  }
  for (std::size_t i = copies_.size(); i-- > 0;) {
    Copy& copy = copies_[i];
    if (live_.erase(copy.original) && copy.body->getCollisionShape() == copy.original->getCollisionShape()) continue;
    raw_.World().removeRigidBody(copy.body.get());
    copies_.erase(copies_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const std::size_t before = copies_.size();
  for (int i = 0; i < objects.size(); ++i) {
    btRigidBody* original = btRigidBody::upcast(objects[i]);
    if (!original || !live_.count(original)) continue;
    const btBroadphaseProxy* proxy = original->getBroadphaseHandle();
    Copy copy{original, CopyBody(*original)};
    raw_.World().addRigidBody(copy.body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    copy.body->setGravity(original->getGravity());
    copies_.push_back(std::move(copy));
  }
  // As the game's world does for the bodies it makes: without room of its own, this world's
  // contacts took the blocks made for the game's.
  if (copies_.size() > before) raw_.ReserveContactRoom(GetBodyCount());
}

void RawMirror::Sync() {
  MatchBodies();
  for (Copy& copy : copies_) {
    const btRigidBody& from = *copy.original;
    btRigidBody& to = *copy.body;
    MirrorMass(from, to);
    MirrorFilter(from, to, raw_.World());
    to.setCollisionFlags(from.getCollisionFlags());
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getWorldTransform());
    to.setLinearVelocity(from.getLinearVelocity());
    to.setAngularVelocity(from.getAngularVelocity());
    to.setGravity(from.getGravity());
    to.forceActivationState(from.getActivationState());
    to.setDeactivationTime(from.getDeactivationTime());
  }
}

}  // namespace mb
