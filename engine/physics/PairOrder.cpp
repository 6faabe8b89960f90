#include "engine/physics/PairOrder.h"

#include <algorithm>
#include <limits>

namespace mb {
namespace {

constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
constexpr int kPrefetchAhead = 12;  ///< pairs: the algorithms are read in the order of the list, far apart
// A shorter list's manifolds (under a megabyte, a core's second-level cache) are read as fast
// in any order: ordering it only costs (about 4% of a 101-bead step).
constexpr int kFewestOrdered = 1024;

}  // namespace

void ManifoldOrderedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                          const btDispatcherInfo& info) {
  if (getNumOverlappingPairs() >= kFewestOrdered && dispatcher && dispatcher->getInternalManifoldPool()) {
    OrderByManifolds(*dispatcher->getInternalManifoldPool());
  }
  btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
}

std::uint32_t ManifoldOrderedPairCache::SlotOf(const btBroadphasePair& pair, const btPoolAllocator& pool) {
  if (!pair.m_algorithm) return kNoSlot;
  manifolds_.resizeNoInitialize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  if (manifolds_.size() == 0) return kNoSlot;
  const auto* at = reinterpret_cast<const unsigned char*>(manifolds_[0]);
  const unsigned char* start = pool.getPoolAddress();
  const auto size = static_cast<std::ptrdiff_t>(pool.getElementSize());
  if (at < start || at >= start + size * pool.getMaxCount()) return kNoSlot;
  return static_cast<std::uint32_t>((at - start) / size);
}

void ManifoldOrderedPairCache::OrderByManifolds(const btPoolAllocator& pool) {
  const btBroadphasePairArray& pairs = getOverlappingPairArray();
  const int count = pairs.size();
  places_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) __builtin_prefetch(pairs[i + kPrefetchAhead].m_algorithm);
    places_[static_cast<std::size_t>(i)] = (std::uint64_t{SlotOf(pairs[i], pool)} << 32) | static_cast<std::uint32_t>(i);
  }
  if (SortPlaces()) Permute();
}

/// Sorts places_; false when they were in order. The list is mostly in order from the last
/// step: the places that keep it are set aside, the rest are sorted and merged in.
bool ManifoldOrderedPairCache::SortPlaces() {
  kept_.clear();
  strays_.clear();
  const std::size_t count = places_.size();
  std::uint64_t last = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t place = places_[i];
    const std::uint64_t next = i + 1 < count ? places_[i + 1] : std::numeric_limits<std::uint64_t>::max();
    if (place >= last && place <= next) {
      kept_.push_back(place);
      last = place;
    } else {
      strays_.push_back(place);
    }
  }
  if (strays_.empty()) return false;
  std::sort(strays_.begin(), strays_.end());
  std::merge(kept_.begin(), kept_.end(), strays_.begin(), strays_.end(), places_.begin());
  return true;
}

/// Moves each pair to its place and mends the hash chains, which hold pair indices.
void ManifoldOrderedPairCache::Permute() {
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  const int count = pairs.size();
  newIndex_.resize(static_cast<std::size_t>(count));
  moved_.resizeNoInitialize(count);
  for (int j = 0; j < count; ++j) {
    const auto from = static_cast<std::uint32_t>(places_[static_cast<std::size_t>(j)]);
    newIndex_[from] = j;
    moved_[j] = pairs[static_cast<int>(from)];
  }
  for (int j = 0; j < count; ++j) pairs[j] = moved_[j];
  const auto renumber = [&](int index) {
    return index >= 0 && index < count ? newIndex_[static_cast<std::size_t>(index)] : index;
  };
  for (int b = 0; b < m_hashTable.size(); ++b) m_hashTable[b] = renumber(m_hashTable[b]);
  next_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) next_[static_cast<std::size_t>(newIndex_[static_cast<std::size_t>(i)])] = renumber(m_next[i]);
  for (int i = 0; i < count; ++i) m_next[i] = next_[static_cast<std::size_t>(i)];
}

void RestoreNewPoolOrder(btPoolAllocator& pool) {
  const int count = pool.getMaxCount();
  if (count == 0 || pool.getFreeCount() != count) return;
  // A free block's first word links it to the next free one. Taking every block to learn
  // the list's order chased those links from block to block through memory that play had
  // left cold (after a 101-bead level about 1,250 waits on memory, a tenth of a millisecond
  // of the load). The links are written in slot order instead, except that the list's head,
  // which only allocate() moves, stays first: taking the head and the blocks below it and
  // giving them back highest first leaves 0, 1, 2, ... as in a new pool.
  const int size = pool.getElementSize();
  unsigned char* const start = pool.getPoolAddress();
  const auto block = [start, size](int slot) { return start + static_cast<std::ptrdiff_t>(slot) * size; };
  void* const head = pool.allocate(size);
  pool.freeMemory(head);
  const int headSlot = static_cast<int>((static_cast<unsigned char*>(head) - start) / size);
  void* last = head;
  for (int slot = 0; slot < count; ++slot) {
    if (slot == headSlot) continue;
    *static_cast<void**>(last) = block(slot);
    last = block(slot);
  }
  *static_cast<void**>(last) = nullptr;
  for (int slot = 0; slot <= headSlot; ++slot) pool.allocate(size);  // the head, then 0 up to it
  for (int slot = headSlot; slot >= 0; --slot) pool.freeMemory(block(slot));
}

}  // namespace mb
