#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace mb {

Scheduler::CallId Scheduler::After(double seconds, std::function<void()> fn, TimeClock clock,
                                   const void* owner) {
  const double now = clock == TimeClock::Scaled ? scaledNow_ : realNow_;
  const CallId id = nextId_++;
  calls_.push_back({now + std::max(0.0, seconds), id, clock, owner, std::move(fn)});
  return id;
}

bool Scheduler::Cancel(CallId id) {
  const auto before = calls_.size();
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; }),
               calls_.end());
  return calls_.size() != before;
}

void Scheduler::CancelOwner(const void* owner) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [owner](const Call& c) { return c.owner == owner; }),
               calls_.end());
}

void Scheduler::Advance(double scaledNow, double realNow) {
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  auto isDue = [&](const Call& c) {
    return c.due <= (c.clock == TimeClock::Scaled ? scaledNow : realNow) + 1e-9;
  };
  const auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                           [&](const Call& c) { return !isDue(c); });
  if (split == calls_.end()) return;
  firing_.assign(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
  calls_.erase(split, calls_.end());
  std::stable_sort(firing_.begin(), firing_.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.id < b.id;
  });
  // Move out first: a call may schedule or cancel others.
  std::vector<Call> batch;
  batch.swap(firing_);
  for (auto& c : batch) c.fn();
  batch.clear();
  if (firing_.empty()) firing_.swap(batch);
}

}  // namespace mb
