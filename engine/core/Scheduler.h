#pragma once
// Delayed calls on the game clock or the real clock. Calls fire in order of due time, then
// of scheduling; a call scheduled while others fire waits for the next frame.

#include <cstdint>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Time.h"

namespace mb {

class Scheduler {
 public:
  using CallId = std::uint64_t;
  /// Held in the call itself: scheduling allocates nothing once the list has grown.
  using Function = detail::InlineFunction<void()>;

  /// Calls `fn` once `seconds` have passed on `clock`. `owner` lets a group be cancelled.
  CallId After(double seconds, Function fn, TimeClock clock = TimeClock::Scaled,
               const void* owner = nullptr);
  bool Cancel(CallId id);
  void CancelOwner(const void* owner);
  std::size_t GetPendingCount() const { return calls_.size(); }

  /// Fires every call that is due at these clock readings.
  void Advance(double scaledNow, double realNow);

 private:
  struct Call {
    double due;
    CallId id;
    TimeClock clock;
    const void* owner;
    Function fn;
  };

  std::vector<Call> calls_;
  std::vector<Call> firing_;
  CallId nextId_ = 1;
  double scaledNow_ = 0;
  double realNow_ = 0;
};

}  // namespace mb
