/*
 * Ties a collider component to the physics world's records. Enabling registers its state there,
 * and disabling or destroying takes it out. Changes to shape or material only set dirty flags, so
 * several between two steps cost a body one rebuild.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

WorldState* FindWorld(const Component& component) {
  Engine* engine = component.GetScene().GetEngine();
  PhysicsWorld* world = engine ? engine->Find<PhysicsWorld>() : nullptr;
  return world ? &world->GetState() : nullptr;
}

}  // namespace

Collider::Collider() = default;

// The registration state is not copied: the copy gets its own when it is enabled.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      center_(other.center_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider::~Collider() {
  if (state_ && state_->world) UnregisterCollider(*state_->world, *state_);
}

void Collider::OnEnable() {
  WorldState* world = FindWorld(*this);
  if (!world) return;
  if (!state_) state_ = std::make_unique<ColliderState>();
  RegisterCollider(*world, *this, *state_);
}

void Collider::OnDisable() {
  if (state_ && state_->world) UnregisterCollider(*state_->world, *state_);
}

// A registered collider leaves the world and re-enters it with the new flag already set; an
// unregistered one just keeps the flag until it is enabled.
void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (state_ && state_->world) {
    WorldState& world = *state_->world;
    UnregisterCollider(world, *state_);
    RegisterCollider(world, *this, *state_);
  }
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  NotifyShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = std::max(0.0f, friction);
  NotifyShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
  NotifyShapeChanged();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
  return state_ && state_->world && state_->body ? state_->body->owner : nullptr;
}

void Collider::NotifyShapeChanged() {
  if (!state_ || !state_->world) return;
  state_->shapeDirty = true;
  // The body's flag makes SyncBody rebuild its shape before the next step; other roles leave the
  // body alone.
  if (state_->role == ColliderRole::BodySolid && state_->body) state_->body->shapeDirty = true;
}

}  // namespace mb
