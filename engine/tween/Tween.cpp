/*
 * Turns chained calls into edits of one pooled record. Each call looks the record up again through
 * the runner, so once the tween has ended the write is skipped and the chain still goes on. The
 * runner reads the changed fields on its later steps.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace mb {

// Null for a default Tween and for a record that is completing or dead, so setters called from
// OnComplete do nothing.
detail::TweenRecord* Tween::Record() const {
  return runner_ ? runner_->FindActive(handle_) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetEase(Ease ease, const EaseParams& params) {
  if (auto* r = Record()) {
    r->ease = ease;
    r->easeParams = params;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto* r = Record();
  if (!r) return *this;
  // The first advance sets stepped even while the delay is still running.
  if (r->stepped || !r->parent.IsNull()) {
    Log::Warning("SetDelay on a tween that already runs or sits in a sequence; ignored");
    return *this;
  }
  r->delay = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
  return *this;
}

Tween& Tween::SetUpdate(TimeClock clock) {
  if (auto* r = Record()) r->clock = clock;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  auto* r = Record();
  if (!r) return *this;
  // Tests started rather than stepped, so this may still change while the delay runs.
  if (r->started) {
    Log::Warning("SetRelative on a tween that already started; ignored");
    return *this;
  }
  r->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
  if (auto* r = Record()) {
    r->target = target.pointer;
    // A target without a link leaves an earlier link in place.
    if (target.link) r->link = target.link;
  }
  return *this;
}

Tween& Tween::SetLink(const GameObject* object) {
  if (auto* r = Record()) r->link = object;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* r = Record()) r->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* r = Record()) r->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* r = Record()) r->onComplete = std::move(fn);
  return *this;
}

bool Tween::Kill(bool complete) { return runner_ && runner_->Kill(handle_, complete); }

}  // namespace mb
