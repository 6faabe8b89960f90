// A body's Bullet shape from its colliders, and its mode (dynamic or kinematic) in Bullet.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ComponentAccess.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

// Tells whether a collider's shape can serve as the body's shape without an offset. The origin may
// be off by up to 1e-6 units, and a sphere's rotation does not matter. The absolute value is
// needed because q and -q are the same rotation; the limit allows a turn of roughly 0.16 degrees.
bool IsIdentity(const btTransform& local, ShapeKind kind) {
  if (local.getOrigin().length2() > 1e-12f) return false;
  if (kind == ShapeKind::Sphere) return true;
  return std::abs(local.getRotation().w()) > 1.0f - 1e-6f;
}

// Merges the colliders' settings into one for the body: the smallest inner radius wins, one round
// collider is enough to make it roll, and friction and bounciness come from the first collider
// alone.
BodyTuning TuningOf(const BodyState& b) {
  BodyTuning tuning;
  if (b.colliders.empty()) return tuning;
  tuning.innerRadius = b.colliders.front()->geometry.innerRadius;
  tuning.rolls = false;
  for (const ColliderState* c : b.colliders) {
    tuning.innerRadius = std::min(tuning.innerRadius, c->geometry.innerRadius);
    const ShapeKind kind = c->geometry.kind;
    tuning.rolls = tuning.rolls || kind == ShapeKind::Sphere || kind == ShapeKind::Capsule ||
                   kind == ShapeKind::Cylinder;
  }
  tuning.friction = b.colliders.front()->owner->GetFriction();
  tuning.restitution = b.colliders.front()->owner->GetBounciness();
  return tuning;
}

btCollisionShape* ComposeShape(WorldState& w, BodyState& b) {
  // Frees the previous compound, which the body may still point at, so the caller must install the
  // returned shape right away.
  b.ownShape.reset();
  if (b.colliders.empty()) return w.emptyShape.get();
  ColliderState& first = *b.colliders.front();
  if (b.colliders.size() == 1 && IsIdentity(first.local, first.geometry.kind)) return first.shape.get();
  // The compound only refers to the child shapes; the colliders keep owning them and must outlive
  // it. The false turns off its internal bounds tree.
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.colliders.size()));
  for (ColliderState* c : b.colliders) compound->addChildShape(c->local, c->shape.get());
  btCollisionShape* shape = compound.get();
  b.ownShape = std::move(compound);
  return shape;
}

btVector3 InertiaOf(const BodyState& b, float mass) {
  btVector3 inertia(0, 0, 0);
  // Reads the shape the body has now, so a new shape must be installed first. Without colliders
  // the inertia stays zero, which Bullet treats as no rotation from torque.
  if (!b.colliders.empty()) b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
  return inertia;
}

}  // namespace

// Wakes dynamic bodies whose bounds overlap the object's, since a sleeping body would not notice
// that its support changed or went away. It uses the bounds stored in the broadphase proxy, so
// call it before the proxy is removed or refreshed. An object without a proxy wakes nothing.
void WakeBodiesAround(WorldState& w, const btCollisionObject& object) {
  struct Wake : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (other != self && !other->isStaticOrKinematicObject()) other->activate();
      return true;
    }
  } wake;
  wake.self = &object;
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy) w.bullet.Broadphase().aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

int FilterLayerOf(const BodyState& b) {
  return b.colliders.empty() ? b.owner->GetGameObject().GetLayer() : b.colliders.front()->layer;
}

bool SetBodyFilter(WorldState& w, BodyState& b) {
  b.filterLayer = FilterLayerOf(b);
  // A zero mask makes a body without colliders collide with nothing.
  b.filterMask = b.colliders.empty() ? 0 : w.layers.Row(b.filterLayer);
  return SetFilter(*b.body, GroupBit(b.filterLayer), b.filterMask);
}

void RebuildBodyShape(WorldState& w, BodyState& b) {
  const Transform& t = b.owner->GetTransform();
  // Collider poses are stored relative to the body: with an unrotated body at (5,0,0), a collider
  // at (5,2,0) gets the offset (0,2,0).
  const btTransform toBody = ToBt(t.GetPosition(), t.GetRotation()).inverse();
  for (ColliderState* c : b.colliders) {
    EnsureShape(*c);
    c->local = toBody * ColliderWorldPose(*c->owner);
    c->layer = c->owner->GetGameObject().GetLayer();
  }
  btCollisionShape* shape = ComposeShape(w, b);
  b.shapeDirty = false;
  // The first build only creates the body. Setting modeDirty leaves inertia, flags and entry into
  // the world to ApplyBodyMode.
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b.owner->GetMass(), nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.body->setWorldTransform(ToBt(t.GetPosition(), t.GetRotation()));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.modeDirty = true;
  } else {
    b.body->setCollisionShape(shape);
    // A kinematic body must keep its zero mass.
    if (!b.kinematic) {
      b.body->setMassProps(b.owner->GetMass(), InertiaOf(b, b.owner->GetMass()));
      b.body->updateInertiaTensor();
    }
  }
  ApplyBodyTuning(*b.body, TuningOf(b));
  if (b.inWorld) {
    // New proxy: the old pairs' collision algorithms were made for the old shape.
    WakeBodiesAround(w, *b.body);
    // The refresh carries the old proxy's filter over to the new one, so the filter is set first.
    SetBodyFilter(w, b);
    w.bullet.World().refreshBroadphaseProxy(b.body.get());
    b.body->activate(true);
  }
}

void ApplyGravity(WorldState& w, BodyState& b) {
  btRigidBody& body = *b.body;
  const bool on = b.owner->UsesGravity() && !b.kinematic;
  const int flags = body.getFlags();
  // Bullet gives a dynamic body the world's gravity when it is added, unless this flag is set.
  // Zeroing the gravity alone would not last.
  body.setFlags(on ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
  body.setGravity(on ? ToBt(w.gravity) : btVector3(0, 0, 0));
  if (b.inWorld) body.activate(true);
}

void ApplyBodyMode(WorldState& w, BodyState& b) {
  // Bullet keeps moving bodies in a list of its own: change mode only outside the world.
  RemoveBodyFromWorld(w, b);
  btRigidBody& body = *b.body;
  const bool kinematic = b.owner->IsKinematic();
  const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                 btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));  // sets the static flag, cleared next
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // setMotionState reads a pose from the motion state at once, so the target is set to the
    // current pose beforehand.
    b.motion.target = body.getWorldTransform();
    body.setMotionState(&b.motion);
    // Awake now, free to fall asleep when it stops: a kinematic body that never sleeps keeps
    // every body touching it (a pile under the resting tube) awake. A new target wakes it.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  } else {
    body.setMotionState(nullptr);
    body.setCollisionFlags(flags);
    body.setMassProps(b.owner->GetMass(), InertiaOf(b, b.owner->GetMass()));
    body.updateInertiaTensor();
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  // Only a real change of mode stops the body; applying the same mode again keeps its velocity.
  if (kinematic != b.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  // ApplyGravity reads b.kinematic, so this comes before it, and gravity is settled before the
  // body enters the world again.
  b.kinematic = kinematic;
  b.modeDirty = false;
  ApplyGravity(w, b);
  AddBodyToWorld(w, b);
}

void AddBodyToWorld(WorldState& w, BodyState& b) {
  if (b.inWorld) return;
  b.filterLayer = FilterLayerOf(b);
  b.filterMask = b.colliders.empty() ? 0 : w.layers.Row(b.filterLayer);
  w.bullet.World().addRigidBody(b.body.get(), static_cast<int>(GroupBit(b.filterLayer)),
                                static_cast<int>(b.filterMask));
  b.inWorld = true;
  ++w.bodiesInWorld;
}

void RemoveBodyFromWorld(WorldState& w, BodyState& b) {
  if (!b.inWorld) return;
  // Must come before the removal, which destroys the proxy whose bounds the search needs.
  WakeBodiesAround(w, *b.body);
  w.bullet.World().removeRigidBody(b.body.get());
  b.inWorld = false;
  --w.bodiesInWorld;
}

// Hands the motion stored on the component to Bullet. Velocities replace what the body had, while
// the force is added for the next step. A kinematic body discards all three. The stored values are
// cleared either way, so calling this again on a dynamic body with nothing new stored sets its
// velocity to zero.
void ApplyPendingMotion(BodyState& b) {
  Rigidbody& rb = *b.owner;
  Vec3& velocity = BodyAccess::PendingVelocity(rb);
  Vec3& angular = BodyAccess::PendingAngularVelocity(rb);
  Vec3& force = BodyAccess::PendingForce(rb);
  if (!b.kinematic) {
    b.body->setLinearVelocity(ToBt(velocity));
    b.body->setAngularVelocity(ToBt(angular));
    b.body->applyCentralForce(ToBt(force));
  }
  velocity = angular = force = Vec3{};
}

}  // namespace mb
