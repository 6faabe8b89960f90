#pragma once
// The physics world: one Bullet step per fixed step of the engine, then the trigger and
// contact callbacks. Add it as a system and Provide() it before making physics objects;
// colliders and bodies find it when they are enabled.
//
//   mb::PhysicsWorld physics;
//   engine.AddSystem(physics);
//   engine.Provide(&physics);
//
// Each step: transforms changed since the last step are pushed to their bodies, Bullet
// steps once, dynamic bodies' poses are written back to their transforms, then callbacks
// run: trigger leaves, then enters, then stays, then collision enters, each group in a fixed
// order (trigger, then the other collider, by registration).
//
// Triggers are exact: overlap is tested on the real shapes every step, so a bead lifted just
// above a trigger or moved away by code leaves in that step. A body counts once per trigger:
// it enters when its first collider starts to overlap and leaves when its last one stops;
// the collider passed to the callbacks is its overlapping collider registered first. A
// collider that is disabled, deactivated or destroyed drops out of its pairs with no leave;
// enabled again, it is a new collider and enters anew. Triggers see solid colliders only, and
// a trigger on a static object sees only colliders of bodies.

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace mb {

struct WorldState;
class Collider;
class Rigidbody;

struct PhysicsCounts {
  int bodies = 0;        ///< bodies in the simulation
  int awakeBodies = 0;   ///< of those, not sleeping
  int staticColliders = 0;
  int triggers = 0;
  int triggerPairs = 0;  ///< current trigger overlaps (a body counted once per trigger)
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void SetGravity(Vec3 gravity);
  Vec3 GetGravity() const;

  /// Layers 0..31; every pair collides until told otherwise. Takes effect at the next step.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  void PhysicsStep(Engine& engine, float dt) override;
  /// One step of `dt` seconds (PhysicsStep without an engine; tests and tools).
  void Step(float dt);

  /// Makes now the Bullet bodies that the next step would make for newly enabled
  /// Rigidbodies (so a level load can be measured with its bodies).
  void CreatePendingBodies();

  PhysicsCounts GetCounts() const;
  std::uint64_t GetStepCount() const;
  /// Real time the last step spent in Bullet itself (the rest of the step is this layer's).
  double GetLastBulletStepSeconds() const;

  WorldState& GetState() { return *state_; }

 private:
  std::unique_ptr<WorldState> state_;
};

}  // namespace mb
