/*
 * Hands out record slots and takes them back, telling old uses from new ones by a generation
 * number that Release raises and Find compares.
 */
#include "engine/tween/TweenPool.h"

namespace mb::detail {

TweenHandle TweenPool::Acquire() {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // With one chunk of 256 full, slotCount_ is 256: a second chunk is made and slot 256 becomes
    // its first record.
    if (slotCount_ == chunks_.size() * kChunkSize) {
      chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
      free_.reserve(GetCapacity());  // releasing never grows it then
    }
    index = slotCount_++;
  }
  TweenRecord& record = At(index);
  record.state = State::Active;
  return {index, record.generation};
}

void TweenPool::Release(std::uint32_t index) {
  TweenRecord& record = At(index);
  std::uint32_t next = record.generation + 1;
  if (next == 0) next = 1;  // 0 stays the null handle's
  std::vector<SequenceItem> items = std::move(record.items);
  items.clear();
  record = TweenRecord{};
  record.generation = next;
  record.items = std::move(items);  // keep the capacity for the next sequence
  free_.push_back(index);
}

TweenRecord* TweenPool::Find(TweenHandle handle) {
  if (handle.IsNull() || handle.index >= slotCount_) return nullptr;
  TweenRecord& record = At(handle.index);
  // A Dead record is still found until it is released.
  if (record.generation != handle.generation || record.state == State::Free) return nullptr;
  return &record;
}

}  // namespace mb::detail
