#pragma once
// Measures the real time the physics module spends in its steps, for the window's frame-time
// split. It stands in for the physics system in the engine's loop, in the same place, and
// hands every call on.

#include "engine/core/Engine.h"

namespace mb {

class GameWorld;

class PhysicsTimer : public EngineSystem {
 public:
  /// Takes the place of `world`'s physics in `engine` until destroyed.
  PhysicsTimer(Engine& engine, GameWorld& world);
  ~PhysicsTimer() override;
  PhysicsTimer(const PhysicsTimer&) = delete;
  PhysicsTimer& operator=(const PhysicsTimer&) = delete;

  /// Seconds spent in physics steps so far.
  double GetSeconds() const { return seconds_; }

  void BeginFrame(Engine& engine) override;
  void PhysicsStep(Engine& engine, float dt) override;
  void AfterUpdate(Engine& engine) override;

 private:
  /// Takes out `out` and the systems that ran after it, and puts `in` and those back.
  void Swap(EngineSystem& out, EngineSystem& in);

  Engine& engine_;
  GameWorld& world_;
  double seconds_ = 0;
};

}  // namespace mb
