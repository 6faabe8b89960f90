/*
 * Puts a timing wrapper in the place of the world's physics system, forwards its calls and adds up
 * the time of the steps alone. Constructor and destructor run the same Swap with the arguments
 * reversed, so the engine and the world must outlive this object.
 */
#include "app/PhysicsTimer.h"

#include "engine/render/WindowApp.h"
#include "src/game/GameScene.h"

namespace mb {

PhysicsTimer::PhysicsTimer(Engine& engine, GameWorld& world) : engine_(engine), world_(world) {
  Swap(world_.physics, *this);
}

PhysicsTimer::~PhysicsTimer() { Swap(*this, world_.physics); }

void PhysicsTimer::Swap(EngineSystem& out, EngineSystem& in) {
  // The game adds its tweens after its physics; they keep running after it.
  engine_.RemoveSystem(out);
  engine_.RemoveSystem(world_.tweens);
  engine_.AddSystem(in);
  engine_.AddSystem(world_.tweens);
}

void PhysicsTimer::BeginFrame(Engine& engine) { world_.physics.BeginFrame(engine); }

void PhysicsTimer::PhysicsStep(Engine& engine, float dt) {
  const double start = NowSeconds();
  world_.physics.PhysicsStep(engine, dt);
  seconds_ += NowSeconds() - start;
}

void PhysicsTimer::AfterUpdate(Engine& engine) { world_.physics.AfterUpdate(engine); }

}  // namespace mb
