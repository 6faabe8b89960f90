/*
 * Keeps Bullet's allocation count beside the engine's own: CountBulletAllocations installs a
 * counting allocator pair, and BulletAllocCount reads its counter.
 */
#include "bench/physics/CountingNew.h"

#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/AllocationCount.h"

namespace {

std::uint64_t g_bulletAllocs = 0;

void* CountedBulletAlloc(std::size_t size, int alignment) {
  ++g_bulletAllocs;
  void* p = nullptr;
  const std::size_t align = alignment < 16 ? 16 : static_cast<std::size_t>(alignment);
  // Returns nonzero on failure without throwing. An empty request still asks for one byte, and the
  // block is released with free.
  if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) return nullptr;
  return p;
}

void CountedBulletFree(void* p) { std::free(p); }

}  // namespace

namespace mb::bench {

std::uint64_t NewCount() { return GetAllocationCount(); }
std::uint64_t BulletAllocCount() { return g_bulletAllocs; }

void CountBulletAllocations() { btAlignedAllocSetCustomAligned(&CountedBulletAlloc, &CountedBulletFree); }

}  // namespace mb::bench
