/*
 * Static accessors hand out the state as a plain pointer, which the component still owns, and the
 * pending motion by reference, so that callers can change it in place.
 */
#pragma once
// The physics implementation's way into the components' private state.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace mb {

struct ColliderAccess {
  static ColliderState* State(const Collider& c) { return c.state_.get(); }
};

struct BodyAccess {
  static BodyState* State(const Rigidbody& r) { return r.state_.get(); }
  static Vec3& PendingVelocity(Rigidbody& r) { return r.pendingVelocity_; }
  static Vec3& PendingAngularVelocity(Rigidbody& r) { return r.pendingAngularVelocity_; }
  static Vec3& PendingForce(Rigidbody& r) { return r.pendingForce_; }
};

}  // namespace mb
