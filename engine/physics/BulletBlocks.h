#pragma once
// Bullet's memory comes from a recycling pool: a freed block goes onto a free list of its size
// class and the next request of that class takes it back, so a steady step, whose contact
// arrays, tree nodes and manifolds beyond Bullet's own pools are freed and made again every
// step, does not touch the heap. Installed before main (BulletWorld.cpp) so that no block is
// freed by another allocator than the one that made it. Not under a sanitizer, which should
// see Bullet's own allocations; one thread only, as the game.

#include <cstddef>
#include <cstdint>

namespace mb {

struct BulletBlockCounts {
  std::uint64_t fresh = 0;     ///< blocks taken from the heap
  std::uint64_t recycled = 0;  ///< requests served from a free list
};

/// Routes Bullet's aligned allocator through the pool; true when the pool is in use.
bool InstallBulletBlockPool();
BulletBlockCounts GetBulletBlockCounts();
/// Puts `count` new blocks for requests of `bytes` on their free list, so that a level's first
/// peak of contacts finds them ready. No effect without the pool.
void AddBulletBlocks(std::size_t bytes, std::size_t count);

}  // namespace mb
