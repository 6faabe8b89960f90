/*
 * Turns real frame times into game time and drives the scene, the systems and the scheduler with
 * it. Frame adds the scaled time to an accumulator, which RunFixedSteps spends in whole physics
 * steps before the updates run. RunFrames and RunFor just repeat Frame with the target frame time.
 * Systems and services are held as plain pointers, so each must outlive its use here.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace mb {

Engine::Engine(EngineSettings settings)
    : scene_(std::make_unique<Scene>(this)),
      resources_(*scene_),
      random_(settings.seed),
      targetFrameRate_(std::clamp(settings.targetFrameRate, 1, 1000)) {}

Engine::~Engine() = default;

void Engine::SetTimeScale(float scale) {
  // NaN or infinity falls back to normal speed; a negative scale becomes 0, which stops game time
  // and the physics steps.
  time_.timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void Engine::SetTargetFrameRate(int fps) { targetFrameRate_ = std::clamp(fps, 1, 1000); }

void Engine::AddSystem(EngineSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
    systems_.push_back(&system);
  }
}

void Engine::RemoveSystem(EngineSystem& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

// The reference holds only until another new key grows the vector, so Provide writes through it at
// once.
void*& Engine::Slot(const void* key) {
  for (auto& [k, ptr] : services_) {
    if (k == key) return ptr;
  }
  services_.emplace_back(key, nullptr);
  return services_.back().second;
}

void Engine::Frame(double realSeconds) {
  const double real = std::isfinite(realSeconds) ? std::max(0.0, realSeconds) : 0.0;
  frameSeconds_ = real;
  // The cap comes before the scale: with a cap of 0.1 and a scale of 2, a 0.5 s frame advances
  // game time by 0.2 s, while unscaled time gets the full 0.5 s.
  const double scaled = std::min<double>(real, time_.maximumDeltaTime) * time_.timeScale;
  time_.unscaledDeltaTime = static_cast<float>(real);
  time_.deltaTime = static_cast<float>(scaled);
  time_.unscaledTime += real;
  time_.time += scaled;
  ++time_.frameCount;

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
  fixedAccumulator_ += scaled;
  RunFixedSteps();
  scene_->RunStarts();
  scene_->RunUpdates();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(*this);
  scheduler_.Advance(time_.time, time_.unscaledTime);
  scene_->FlushDestroyed();
}

void Engine::RunFixedSteps() {
  // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
  const double step = time_.fixedDeltaTime;
  // What is left carries over: 0.05 s at a step of 0.02 runs two steps and keeps 0.01 for the next
  // frame.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    scene_->RunStarts();
    scene_->RunFixedUpdates();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      systems_[i]->PhysicsStep(*this, time_.fixedDeltaTime);
    }
  }
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame(GetTargetFrameTime());
}

void Engine::RunFor(double seconds) {
  // The small margin keeps rounding in the summed frame times from adding one more frame at the
  // end.
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end) Frame(GetTargetFrameTime());
}

}  // namespace mb
