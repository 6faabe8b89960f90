#pragma once
// Internal to the tween module: records in fixed-size chunks, so a record never moves while
// a callback runs (callbacks may create tweens and grow the pool), and a freed slot is
// reused without touching the heap.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace mb::detail {

class TweenPool {
 public:
  /// A free record, marked Active, with a fresh generation.
  TweenHandle Acquire();
  /// Returns the record to the free list; its handles go stale.
  void Release(std::uint32_t index);

  /// The record named by `handle` unless it is free or reused; null otherwise.
  TweenRecord* Find(TweenHandle handle);
  TweenRecord& At(std::uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
  /// Slots handed out so far (free ones included); indices below this are valid for At.
  std::uint32_t GetSlotCount() const { return slotCount_; }
  /// Slots the chunks made so far hold.
  std::uint32_t GetCapacity() const { return static_cast<std::uint32_t>(chunks_.size()) * kChunkSize; }
  std::uint32_t GetLiveCount() const { return slotCount_ - static_cast<std::uint32_t>(free_.size()); }

 private:
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::vector<std::uint32_t> free_;
  std::uint32_t slotCount_ = 0;
};

}  // namespace mb::detail
