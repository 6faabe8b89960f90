/*
 * Drives the simulation over one shared WorldState. Layer changes are only flagged there and reach
 * Bullet's filters at the start of the next step, while gravity is passed on at once. A step first
 * brings the Bullet side up to date, then runs Bullet between the start and end of contact
 * capture, and only afterwards writes poses back, works out events and delivers them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chrono>

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"

namespace mb {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {
  state_->bullet.World().setGravity(ToBt(state_->gravity));
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world: take their Bullet objects out and forget them.
  WorldState& w = *state_;
  for (BodyState* b : w.bodies) {
    if (!b) continue;
    RemoveBodyFromWorld(w, *b);
    // Rigidbody tests this pointer before it unregisters, so clearing it keeps a later disable or
    // destruction from reaching into the freed world.
    b->world = nullptr;
  }
  for (ColliderSlot& slot : w.slots) {
    if (!slot.state) continue;
    RemoveStaticObject(w, *slot.state);
    slot.state->world = nullptr;
  }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  WorldState& w = *state_;
  w.gravity = gravity;
  w.bullet.World().setGravity(ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
  for (BodyState* b : w.bodies) {
    if (b && b->body) ApplyGravity(w, *b);
  }
}

Vec3 PhysicsWorld::GetGravity() const { return state_->gravity; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // Comparing with a copy means a repeated setting or an invalid layer does not cost a pass over
  // all filters.
  const LayerMatrix before = state_->layers;
  state_->layers.Set(a, b, collide);
  if (!(before == state_->layers)) state_->filtersDirty = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return state_->layers.Collides(a, b); }

void PhysicsWorld::PhysicsStep(Engine&, float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
  // The negated test rejects NaN as well as zero and negative steps; nothing runs and stepCount
  // stays put.
  if (!(dt > 0)) return;
  WorldState& w = *state_;
  if (w.bodiesHaveHoles) CompactBodies(w);
  ResolvePending(w);
  // Must come before Bullet's step, or that step would still pair objects by the old matrix.
  if (w.filtersDirty) RefreshAllFilters(w);
  SyncBodiesBeforeStep(w, dt);
  SyncStaticsAndTriggers(w);
  BeginContactCapture(w);
  const auto bulletStart = std::chrono::steady_clock::now();
  w.bullet.Step(dt);
  w.lastBulletSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
  EndContactCapture(w);
  ++w.stepCount;
  WriteBackBodies(w);
  CollectContactEvents(w);
  UpdateTriggers(w);
  // Callbacks run last, so they see written-back poses and up-to-date trigger overlaps.
  DeliverEvents(w);
}

void PhysicsWorld::CreatePendingBodies() {
  WorldState& w = *state_;
  if (w.bodiesHaveHoles) CompactBodies(w);
  ResolvePending(w);
  if (w.filtersDirty) RefreshAllFilters(w);
  CreateNewBodies(w);
}

PhysicsCounts PhysicsWorld::GetCounts() const {
  const WorldState& w = *state_;
  PhysicsCounts counts;
  for (const BodyState* b : w.bodies) {
    if (!b || !b->inWorld) continue;
    ++counts.bodies;
    if (b->body->isActive()) ++counts.awakeBodies;
  }
  counts.staticColliders = static_cast<int>(w.statics.size());
  counts.triggers = static_cast<int>(w.triggers.size());
  // Summed per trigger: one body inside two triggers adds 2.
  for (const ColliderState* t : w.triggers) counts.triggerPairs += static_cast<int>(t->overlaps.size());
  return counts;
}

std::uint64_t PhysicsWorld::GetStepCount() const { return state_->stepCount; }

double PhysicsWorld::GetLastBulletStepSeconds() const { return state_->lastBulletSeconds; }

}  // namespace mb
