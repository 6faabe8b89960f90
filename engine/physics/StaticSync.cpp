// Static colliders and triggers follow their transforms; their shapes follow the scale.

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

/// True when the Bullet shape was made again (pairs must then be renewed).
bool EnsureShapeChanged(ColliderState& c) {
  // Comparing addresses is enough: EnsureShape builds the new shape while the old one is still
  // held, so the two cannot share an address. The old pointer must not be read afterwards.
  const btCollisionShape* before = c.shape.get();
  EnsureShape(c);
  return c.shape.get() != before;
}

void SyncStatic(WorldState& w, ColliderState& c) {
  auto& world = w.bullet.World();
  btRigidBody& object = *c.staticObject;
  const int layer = c.owner->GetGameObject().GetLayer();
  bool refresh = false;
  if (layer != c.layer) {
    c.layer = layer;
    refresh = SetFilter(object, GroupBit(layer), w.layers.Row(layer));
  }
  const std::uint64_t version = c.owner->GetTransform().GetChainVersion();
  if (version != c.chainVersion || c.shapeDirty) {
    c.chainVersion = version;
    if (EnsureShapeChanged(c)) {
      // A rebuild has already freed the shape the object pointed to, so the new one goes in before
      // anything else uses the object.
      object.setCollisionShape(c.shape.get());
      refresh = true;
    }
    object.setFriction(c.owner->GetFriction());
    object.setRestitution(c.owner->GetBounciness());
    c.pose = ColliderWorldPose(*c.owner);
    object.setWorldTransform(c.pose);
    object.setInterpolationWorldTransform(c.pose);
    // Refreshing the proxy computes its box anew, so the box is updated alone only when no refresh
    // follows.
    if (!refresh) world.updateSingleAabb(&object);
  }
  // Comes last because the new proxy takes its box from the shape and pose set above.
  if (refresh) world.refreshBroadphaseProxy(&object);
}

void SyncTrigger(WorldState& w, ColliderState& c) {
  // Read ahead of the early return, so the layer is current even for a trigger that stands still.
  c.layer = c.owner->GetGameObject().GetLayer();
  const std::uint64_t version = c.owner->GetTransform().GetChainVersion();
  if (version == c.chainVersion && !c.shapeDirty) return;
  c.chainVersion = version;
  // A changed chain version can also mean a new parent, so the body is looked up again.
  c.body = FindBody(w, *c.owner);
  EnsureShape(c);
  c.pose = ColliderWorldPose(*c.owner);
}

}  // namespace

btTransform ColliderWorldPose(const Collider& collider) {
  const Transform& t = collider.GetTransform();
  return ToBt(t.TransformPoint(collider.GetCenter()), t.GetRotation());
}

void EnsureShape(ColliderState& c) {
  const Vec3 scale = c.owner->GetTransform().GetLossyScale();
  // The scale is compared exactly; a collider that only moves or turns keeps its shape.
  if (c.shape && !c.shapeDirty && scale == c.shapeScale) return;
  const ShapeDesc desc = c.owner->Describe();
  c.geometry = ScaleShape(desc, scale);
  c.shape = BuildShape(desc, c.geometry, scale);
  c.shapeScale = scale;
  c.shapeDirty = false;
  c.testedLayer = -1;  // a trigger of a new shape answers afresh for sleeping bodies too
}

void BuildStaticObject(WorldState& w, ColliderState& c) {
  EnsureShape(c);
  c.layer = c.owner->GetGameObject().GetLayer();
  c.pose = ColliderWorldPose(*c.owner);
  // Recorded so that the next SyncStatic does not place an unmoved collider again.
  c.chainVersion = c.owner->GetTransform().GetChainVersion();
  // Zero mass is what makes the Bullet body static.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
  info.m_startWorldTransform = c.pose;
  info.m_friction = c.owner->GetFriction();
  info.m_restitution = c.owner->GetBounciness();
  c.staticObject = std::make_unique<btRigidBody>(info);
  c.staticObject->setUserPointer(&c);
  // The trigger pass picks the type it casts the user pointer to by this index, so the two must
  // agree.
  c.staticObject->setUserIndex(kStaticObject);
  w.bullet.World().addRigidBody(c.staticObject.get(), static_cast<int>(GroupBit(c.layer)),
                                static_cast<int>(w.layers.Row(c.layer)));
}

void RemoveStaticObject(WorldState& w, ColliderState& c) {
  if (!c.staticObject) return;
  WakeBodiesAround(w, *c.staticObject);
  // The world holds a bare pointer, so the object leaves it before being destroyed.
  w.bullet.World().removeRigidBody(c.staticObject.get());
  c.staticObject.reset();
}

void SyncStaticsAndTriggers(WorldState& w) {
  // The index advances only past colliders that stay: detaching takes the entry out of the list,
  // and the next one moves into its place.
  for (std::size_t i = 0; i < w.statics.size();) {
    ColliderState& c = *w.statics[i];
    const bool moved = c.owner->GetTransform().GetChainVersion() != c.chainVersion;
    if (moved && FindBody(w, *c.owner)) {
      DetachToPending(w, c);  // re-parented under a body: it joins it at the next step
      continue;
    }
    SyncStatic(w, c);
    ++i;
  }
  for (ColliderState* c : w.triggers) SyncTrigger(w, *c);
}

}  // namespace mb
