#pragma once
// The frame loop and what every module shares: the scene, the clocks, the delayed calls,
// the random source and the resources. One frame:
//   1. clocks advance (game time by timeScale, capped by maximumDeltaTime)
//   2. systems begin the frame (input is sampled)
//   3. the physics steps that are due run, each: Start for new components, FixedUpdate,
//      then every system's PhysicsStep (simulation, trigger and contact callbacks)
//   4. Start for new components, then Update
//   5. systems' AfterUpdate (tweens), then the delayed calls that are due
//   6. objects destroyed during the frame are freed
// Drawing, where there is a window, happens after Frame returns.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace mb {

class Engine;

/// A module that takes part in the frame loop (input, physics, tweens...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Engine& /*engine*/) {}
  virtual void PhysicsStep(Engine& /*engine*/, float /*dt*/) {}
  virtual void AfterUpdate(Engine& /*engine*/) {}
};

struct EngineSettings {
  std::uint64_t seed = 1;    ///< the random source's seed
  int targetFrameRate = 60;  ///< frames per second; also the headless frame time
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Scene& GetScene() { return *scene_; }
  Resources& GetResources() { return resources_; }
  Scheduler& GetScheduler() { return scheduler_; }
  Random& GetRandom() { return random_; }
  const Time& GetTime() const { return time_; }

  void SetTimeScale(float scale);
  float GetTimeScale() const { return time_.timeScale; }
  void SetTargetFrameRate(int fps);
  int GetTargetFrameRate() const { return targetFrameRate_; }
  /// Seconds per frame at the target rate.
  double GetTargetFrameTime() const { return 1.0 / targetFrameRate_; }

  /// Systems run in the order they were added; the engine does not own them.
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  /// A module's shared instance (input, physics world, tween runner), found by type.
  template <class T>
  void Provide(T* service) {
    Slot(TypeKey<T>()) = service;
  }
  template <class T>
  T* Find() const {
    for (const auto& [key, ptr] : services_) {
      if (key == TypeKey<T>()) return static_cast<T*>(ptr);
    }
    return nullptr;
  }

  /// Runs one frame that took `realSeconds` of real time.
  void Frame(double realSeconds);
  /// The real seconds the last frame ran, exactly as Frame took them (negative and
  /// non-finite times read 0): a recording that plays them again repeats the frame.
  double GetFrameSeconds() const { return frameSeconds_; }
  /// Runs `count` frames of the target frame time (headless play and tests).
  void RunFrames(int count);
  /// Runs frames of the target frame time until `seconds` of real time have passed.
  void RunFor(double seconds);

  void RequestQuit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }

 private:
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  void*& Slot(const void* key);
  void RunFixedSteps();

  std::unique_ptr<Scene> scene_;
  Resources resources_;
  Scheduler scheduler_;
  Random random_;
  Time time_;
  int targetFrameRate_;
  double fixedAccumulator_ = 0;
  double frameSeconds_ = 0;
  bool quitRequested_ = false;
  std::vector<EngineSystem*> systems_;
  std::vector<std::pair<const void*, void*>> services_;
};

}  // namespace mb
