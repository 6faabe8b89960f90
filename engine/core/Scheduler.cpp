#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace mb {

Scheduler::CallId Scheduler::After(double seconds, Function fn, TimeClock clock,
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
  // Due calls move to firing_, the others keep their order (std::stable_partition and
  // std::stable_sort would take a buffer from the heap each time).
  firing_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (isDue(calls_[i])) {
      firing_.push_back(std::move(calls_[i]));
    } else {
      if (kept != i) calls_[kept] = std::move(calls_[i]);
      ++kept;
    }
  }
  if (firing_.empty()) return;
  calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
  // Ids are unique, so this order is total and std::sort gives the stable result.
  std::sort(firing_.begin(), firing_.end(), [](const Call& a, const Call& b) {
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
