#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenValues.h"

namespace mb {

using detail::State;
using detail::TweenRecord;

namespace {

// Frame times are floats summed into doubles: 60 steps of 1/60 s must finish a 1 s tween.
constexpr double kTimeEpsilon = 1e-6;

bool IsRunning(const TweenRecord& r) {
  return r.state == State::Active || r.state == State::Completing;
}

bool Contains(const std::vector<const void*>& sorted, const void* p) {
  return p && std::binary_search(sorted.begin(), sorted.end(), p, std::less<const void*>());
}

}  // namespace

// The scene keeps its listeners for its whole life; this lets a runner go first.
struct TweenRunner::DestroyLink {
  TweenRunner* runner = nullptr;
};

TweenRunner::TweenRunner(Engine& engine) : destroyLink_(std::make_shared<DestroyLink>()) {
  destroyLink_->runner = this;
  engine.GetScene().AddDestroyListener([link = destroyLink_](GameObject& object) {
    if (link->runner) link->runner->OnObjectFreed(object);
  });
}

TweenRunner::~TweenRunner() { destroyLink_->runner = nullptr; }

void TweenRunner::AfterUpdate(Engine& engine) {
  const Time& time = engine.GetTime();
  Advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenRunner::Advance(float scaledDelta, float realDelta) {
  if (depth_ > 0) {
    Log::Warning("TweenRunner::Advance called from a tween callback; ignored");
    return;
  }
  DropFreedTargets();
  ++depth_;
  // Tweens made by callbacks during the walk land past `count` and wait for the next frame.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenRecord* r = pool_.Find(running_[i]);
    if (!r || r->state != State::Active || !r->parent.IsNull()) continue;
    const float dt = std::max(0.0f, r->clock == TimeClock::Real ? realDelta : scaledDelta);
    // A stopped clock leaves running tweens alone, but a new one still takes its first step.
    if (dt == 0 && r->stepped) continue;
    Step(*r, r->elapsed + dt);
  }
  --depth_;
  Reclaim();
}

void TweenRunner::Step(TweenRecord& r, double elapsed) {
  r.stepped = true;
  r.elapsed = elapsed;
  if (!BeginIfDue(r)) return;
  const double t = elapsed - r.delay;
  const bool done = t + kTimeEpsilon >= r.duration;
  ApplyAt(r, done ? r.duration : std::max(t, 0.0), done);
  if (!IsRunning(r)) return;
  if (r.onUpdate) {
    r.onUpdate();
    if (!IsRunning(r)) return;
  }
  if (done) Finish(r);
}

bool TweenRunner::BeginIfDue(TweenRecord& r) {
  if (r.started) return true;
  if (r.elapsed + kTimeEpsilon < r.delay) return false;
  r.started = true;
  detail::CaptureStart(r);
  if (!IsRunning(r)) return false;
  if (r.onStart) {
    r.onStart();
    if (!IsRunning(r)) return false;
  }
  return true;
}

void TweenRunner::ApplyAt(TweenRecord& r, double t, bool done) {
  switch (r.channel) {
    case detail::Channel::Sequence: AdvanceSequence(r, t); break;
    case detail::Channel::None:
      if (done && r.setter) r.setter({});
      break;
    default: detail::ApplyValue(r, t, done); break;
  }
}

void TweenRunner::Finish(TweenRecord& r) {
  MarkDead(r);
  // The record stays as it is until the walk is over, so the callback may kill anything.
  if (r.onComplete) r.onComplete();
}

void TweenRunner::MarkDead(TweenRecord& r) {
  if (!IsRunning(r)) return;
  r.state = State::Dead;
  needsReclaim_ = true;
  for (const detail::SequenceItem& item : r.items) {
    if (TweenRecord* child = pool_.Find(item.child)) {
      if (child->state == State::Active) MarkDead(*child);
    }
  }
}

bool TweenRunner::KillRecord(TweenRecord& r, bool complete) {
  if (r.state != State::Active) return false;
  if (!complete) {
    MarkDead(r);
    return true;
  }
  // Completing, not Active: a kill from its own callbacks is ignored instead of recursing.
  r.state = State::Completing;
  ++depth_;
  Step(r, r.delay + r.duration);
  --depth_;
  MarkDead(r);
  return true;
}

bool TweenRunner::Kill(TweenHandle handle, bool complete) {
  TweenRecord* r = FindActive(handle);
  return r && KillRecord(*r, complete);
}

int TweenRunner::KillTarget(const void* target, bool complete) {
  DropFreedTargets();
  if (!target) return 0;
  int killed = 0;
  // Tweens made by completion callbacks land past `count` and are left alone.
  const std::uint32_t count = pool_.GetSlotCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenRecord& r = pool_.At(i);
    if (r.state == State::Active && r.target == target && KillRecord(r, complete)) ++killed;
  }
  return killed;
}

int TweenRunner::KillAll(bool complete) {
  DropFreedTargets();
  int killed = 0;
  const std::uint32_t count = pool_.GetSlotCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenRecord& r = pool_.At(i);
    if (r.state == State::Active && r.parent.IsNull() && KillRecord(r, complete)) ++killed;
  }
  return killed;
}

bool TweenRunner::IsActive(TweenHandle handle) { return FindActive(handle) != nullptr; }

bool TweenRunner::IsTweening(const void* target) {
  DropFreedTargets();
  if (!target) return false;
  for (std::uint32_t i = 0; i < pool_.GetSlotCount(); ++i) {
    const TweenRecord& r = pool_.At(i);
    if (r.state == State::Active && r.target == target) return true;
  }
  return false;
}

std::size_t TweenRunner::GetActiveCount() {
  DropFreedTargets();
  std::size_t active = 0;
  for (std::uint32_t i = 0; i < pool_.GetSlotCount(); ++i) {
    if (pool_.At(i).state == State::Active) ++active;
  }
  return active;
}

TweenRecord* TweenRunner::FindActive(TweenHandle handle) {
  DropFreedTargets();
  TweenRecord* r = pool_.Find(handle);
  return r && r->state == State::Active ? r : nullptr;
}

void TweenRunner::OnObjectFreed(const GameObject& object) {
  if (pool_.GetLiveCount() > 0) freed_.push_back(&object);
}

// The scene frees a whole batch right after telling us, so the batch is matched against
// every tween at once, before any later call can see a tween of a freed object.
void TweenRunner::DropFreedTargets() {
  if (freed_.empty()) return;
  std::sort(freed_.begin(), freed_.end(), std::less<const void*>());
  const std::uint32_t count = pool_.GetSlotCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenRecord& r = pool_.At(i);
    if (r.state != State::Active) continue;
    if (Contains(freed_, r.link) || Contains(freed_, r.target)) MarkDead(r);
  }
  freed_.clear();
}

void TweenRunner::Reclaim() {
  if (!needsReclaim_) return;
  needsReclaim_ = false;
  std::size_t kept = 0;
  for (const TweenHandle handle : running_) {
    TweenRecord* r = pool_.Find(handle);
    if (!r || !r->parent.IsNull()) continue;  // now driven by its sequence
    if (r->state == State::Dead) {
      ReleaseTree(handle.index);
      continue;
    }
    running_[kept++] = handle;
  }
  running_.resize(kept);
}

void TweenRunner::ReleaseTree(std::uint32_t index) {
  TweenRecord& r = pool_.At(index);
  for (const detail::SequenceItem& item : r.items) {
    if (pool_.Find(item.child)) ReleaseTree(item.child.index);
  }
  pool_.Release(index);
}

}  // namespace mb
