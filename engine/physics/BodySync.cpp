// Before a step: transforms changed by code (or by a moving parent) go to their bodies,
// kinematic bodies get their targets, drag is applied. After it: dynamic bodies' poses go
// back to their transforms.

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

constexpr std::uint64_t kDetached = std::numeric_limits<std::uint64_t>::max();

/// Latest change between a collider's transform and its body's (the body's own excluded);
/// kDetached when the collider's object is no longer below the body.
std::uint64_t LocalChainVersion(const Transform& collider, const Transform& body) {
  std::uint64_t v = 0;
  const Transform* t = &collider;
  for (; t && t != &body; t = t->GetParent()) v = std::max(v, t->GetVersion());
  return t ? v : kDetached;
}

/// Re-reads layers and local poses of the body's colliders; true when the filter changed.
bool SyncColliders(WorldState& w, BodyState& b, const Transform& bodyTransform) {
  for (std::size_t i = 0; i < b.colliders.size();) {
    ColliderState& c = *b.colliders[i];
    c.layer = c.object->GetLayer();
    const Transform& ct = *c.transform;
    if (&ct != &bodyTransform) {
      const std::uint64_t v = LocalChainVersion(ct, bodyTransform);
      if (v == kDetached) {
        DetachToPending(w, c);  // erases it from b.colliders
        continue;
      }
      if (v != c.chainVersion) {
        c.chainVersion = v;
        c.shapeDirty = true;
        b.shapeDirty = true;
      }
    }
    if (c.shapeDirty) b.shapeDirty = true;
    ++i;
  }
  return FilterLayerOf(b) != b.filterLayer;
}

void ApplyDrag(const Rigidbody& rb, btRigidBody& body, float dt) {
  if (rb.GetDrag() > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rb.GetDrag() * dt));
  if (rb.GetAngularDrag() > 0) {
    body.setAngularVelocity(body.getAngularVelocity() / (1 + rb.GetAngularDrag() * dt));
  }
}

void CreateBody(WorldState& w, BodyState& b) {
  const Transform& t = b.owner->GetTransform();
  b.chainVersion = t.GetChainVersion();
  b.lossyScale = t.GetLossyScale();
  for (ColliderState* c : b.colliders) {
    if (&c->owner->GetTransform() != &t) c->chainVersion = LocalChainVersion(c->owner->GetTransform(), t);
  }
  RebuildBodyShape(w, b);
  ApplyBodyMode(w, b);
  ApplyPendingMotion(b);
}

void SyncBody(WorldState& w, BodyState& b) {
  const Transform& t = *b.transform;
  if (b.modeDirty) ApplyBodyMode(w, b);
  const std::uint64_t version = t.GetChainVersion();
  const bool moved = version != b.chainVersion;
  if (moved) {
    b.chainVersion = version;
    const Vec3 scale = t.GetLossyScale();
    if (!(scale == b.lossyScale)) {
      b.lossyScale = scale;
      for (ColliderState* c : b.colliders) c->shapeDirty = true;
      b.shapeDirty = true;
    }
  }
  const bool filterChanged = SyncColliders(w, b, t);
  btRigidBody& body = *b.body;
  if (b.shapeDirty) {
    RebuildBodyShape(w, b);
  } else if (filterChanged && SetBodyFilter(w, b)) {
    w.bullet.World().refreshBroadphaseProxy(&body);
    body.activate(true);
  }
  if (moved) {
    const btTransform pose = ToBt(t.GetPosition(), t.GetRotation());
    // A body at rest moved by code may leave at one go what rests on it, asleep with it; a
    // body in motion keeps its neighbours awake, its island being theirs.
    const bool atRest = body.wantsSleeping();
    if (b.kinematic) {
      // A sleeping kinematic body does not follow its target: wake it, but only for a real
      // move, so that one set to where it already is can still fall asleep.
      if (!(pose == b.motion.target)) {
        if (atRest) WakeBodiesAround(w, body);
        body.activate(true);
      }
      b.motion.target = pose;
    } else {
      if (atRest) WakeBodiesAround(w, body);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
      w.bullet.World().updateSingleAabb(&body);
    }
  }
}

/// A world about to get its first bodies starts from the state a new world would have:
/// static objects re-added in order, broadphase and solver history dropped.
void RestartEmptyWorld(WorldState& w) {
  auto& world = w.bullet.World();
  for (ColliderState* c : w.statics) {
    if (c->staticObject) world.removeRigidBody(c->staticObject.get());
  }
  w.bullet.ResetHistory();
  for (ColliderState* c : w.statics) {
    if (c->staticObject) {
      world.addRigidBody(c->staticObject.get(), static_cast<int>(GroupBit(c->layer)),
                         static_cast<int>(w.layers.Row(c->layer)));
    }
  }
}

bool AnyBodyToCreate(const WorldState& w) {
  for (const BodyState* b : w.bodies) {
    if (b && !b->body) return true;
  }
  return false;
}

/// Reads the leaf boxes in a pass of their own: short, independent steps, so that the reads
/// of many bodies are under way at once (inside the write-back's loop they waited one by one).
void ReadLeafBoxes(std::vector<UnsettledBody>& unsettled) {
  for (UnsettledBody& u : unsettled) {
    const auto* proxy = static_cast<const btDbvtProxy*>(u.body->body->getBroadphaseHandle());
    u.inTree = proxy && proxy->leaf;
    if (u.inTree) u.leafBox = proxy->leaf->volume;
  }
}

}  // namespace

void CreateNewBodies(WorldState& w) {
  if (w.bodiesInWorld == 0 && AnyBodyToCreate(w)) RestartEmptyWorld(w);
  for (BodyState* b : w.bodies) {
    if (b && !b->body) CreateBody(w, *b);
  }
  w.bullet.ReserveContactRoom(w.bodiesInWorld);
}

void SyncBodiesBeforeStep(WorldState& w, float dt) {
  if (w.bodiesInWorld == 0 && AnyBodyToCreate(w)) RestartEmptyWorld(w);
  bool made = false;
  for (std::size_t i = 0; i < w.bodies.size(); ++i) {
    BodyState* b = w.bodies[i];
    if (!b) continue;
    if (!b->body) {
      CreateBody(w, *b);
      made = true;
    } else {
      SyncBody(w, *b);
    }
    if (!b->kinematic && b->body->isActive()) ApplyDrag(*b->owner, *b->body, dt);
  }
  if (made) w.bullet.ReserveContactRoom(w.bodiesInWorld);
}

void WriteBackBodies(WorldState& w) {
  w.unsettled.clear();
  if (w.unsettled.capacity() < w.bodies.size()) w.unsettled.reserve(w.bodies.size());
  for (BodyState* b : w.bodies) {
    if (!b || !b->inWorld) continue;
    const btRigidBody& body = *b->body;
    const bool active = body.isActive();
    if (active || b->colliders.size() != 1) {
      UnsettledBody u;
      u.body = b;
      w.unsettled.push_back(u);
    }
    if (b->kinematic) continue;
    // A body that fell asleep in this step still moved in it.
    if (!active && !b->wasActive) continue;
    b->wasActive = active;
    const btTransform& pose = body.getWorldTransform();
    Transform& t = *b->transform;
    t.SetPose(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
    // Its chain version: the change just made is the newest of all, so no walk up the chain.
    b->chainVersion = t.GetVersion();
  }
  ReadLeafBoxes(w.unsettled);
}

}  // namespace mb
