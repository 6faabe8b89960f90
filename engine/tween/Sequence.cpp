// Sequences: the builder's calls and the runner's side of laying out and driving them.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace mb {

using detail::State;
using detail::TweenRecord;

namespace {

// Slack in seconds for comparing a time with an item's start, as sums of fractions may fall just
// short.
constexpr double kTimeEpsilon = 1e-6;

// NaN, infinite and negative times become 0, so a bad value cannot spoil the sequence's duration
// or the order of its items.
double CleanSeconds(float seconds) {
  return std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
}

bool IsRunning(const TweenRecord& r) {
  return r.state == State::Active || r.state == State::Completing;
}

}  // namespace

// Without a runner this does nothing, and the chain of calls goes on. A refused tween is left as
// it was, outside the sequence.
Sequence& Sequence::Append(Tween tween) {
  if (runner_) runner_->AddToSequence(handle_, tween, TweenRunner::Placement::Append, 0);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (runner_) runner_->ExtendSequence(handle_, CleanSeconds(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (!runner_) return *this;
  const Tween call = runner_->DelayedCall(0, std::move(fn));
  // A call that did not make it into the sequence must not fire on its own.
  if (!runner_->AddToSequence(handle_, call, TweenRunner::Placement::Append, 0)) {
    runner_->Kill(call);
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (runner_) runner_->AddToSequence(handle_, tween, TweenRunner::Placement::Join, 0);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (runner_) {
    runner_->AddToSequence(handle_, tween, TweenRunner::Placement::Insert, CleanSeconds(atSeconds));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (!runner_) return *this;
  const Tween call = runner_->DelayedCall(0, std::move(fn));
  if (!runner_->AddToSequence(handle_, call, TweenRunner::Placement::Insert,
                              CleanSeconds(atSeconds))) {
    runner_->Kill(call);
  }
  return *this;
}

float Sequence::GetDuration() const {
  const TweenRecord* r = Record();
  return r ? static_cast<float>(r->duration) : 0.0f;
}

bool TweenRunner::AddToSequence(TweenHandle sequence, TweenHandle child, Placement placement,
                                double at) {
  TweenRecord* seq = FindActive(sequence);
  TweenRecord* item = FindActive(child);
  if (!seq || seq->channel != detail::Channel::Sequence || !item) return false;
  if (seq->stepped) {
    Log::Warning("sequence already playing: no more items can be added");
    return false;
  }
  // The child may itself be the sequence, or an outer one that contains it. Accepting that would
  // close a loop of parents, and IsAncestorOrSelf would walk it without end.
  if (item->stepped || !item->parent.IsNull() || IsAncestorOrSelf(child, sequence)) {
    Log::Warning("only a new tween that is in no sequence can be added to a sequence");
    return false;
  }
  double start = at;
  if (placement == Placement::Append) start = seq->duration;
  if (placement == Placement::Join) start = seq->lastStart;
  item->parent = sequence;
  auto& items = seq->items;
  // upper_bound places an item after those with an equal start, so items that begin together are
  // stepped in the order they were added.
  const auto position = std::upper_bound(
      items.begin(), items.end(), start,
      [](double s, const detail::SequenceItem& other) { return s < other.start; });
  items.insert(position, detail::SequenceItem{start, child});
  seq->lastStart = start;
  // A joined or inserted item may end before the present end, so the duration only ever grows.
  seq->duration = std::max(seq->duration, start + item->delay + item->duration);
  needsReclaim_ = true;  // drops the child from the top-level list
  return true;
}

bool TweenRunner::ExtendSequence(TweenHandle sequence, double seconds) {
  TweenRecord* seq = FindActive(sequence);
  if (!seq || seq->channel != detail::Channel::Sequence) return false;
  if (seq->stepped) {
    Log::Warning("sequence already playing: no more items can be added");
    return false;
  }
  // The interval counts as the last item placed: with 2 s laid out and 1 s added, a Join starts at
  // 2 and an Append at 3.
  seq->lastStart = seq->duration;
  seq->duration += seconds;
  return true;
}

// Climbs the parent handles from `of`, and stops at a null handle or one the pool no longer finds.
bool TweenRunner::IsAncestorOrSelf(TweenHandle candidate, TweenHandle of) {
  for (TweenHandle h = of; !h.IsNull();) {
    if (h == candidate) return true;
    const TweenRecord* r = pool_.Find(h);
    h = r ? r->parent : TweenHandle{};
  }
  return false;
}

// Items are ordered by start, so the walk stops at the first one not begun. Each child runs
// on its own elapsed time (delay included) as measured from its place in the timeline.
void TweenRunner::AdvanceSequence(TweenRecord& seq, double t) {
  // The index and the copied item keep no reference into the list while Step runs.
  for (std::size_t i = 0; i < seq.items.size(); ++i) {
    const detail::SequenceItem item = seq.items[i];
    const double local = t - item.start;
    // An item starting at 1.5 is already stepped at t = 1.4999999; its slightly negative local
    // time is raised to 0 below.
    if (local + kTimeEpsilon < 0) break;
    TweenRecord* child = pool_.Find(item.child);
    // A child that is gone or no longer active is skipped, and the later ones still get their
    // step.
    if (!child || child->state != State::Active) continue;
    Step(*child, std::max(local, 0.0));
    // If the step ended the sequence itself, its remaining items must not be stepped any more.
    if (!IsRunning(seq)) return;
  }
}

}  // namespace mb
