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
/// Takes `bytes` of room from the heap that new blocks of any size are cut from before the heap
/// is asked, so that an array of Bullet's growing to a size it never had (the islands, the
/// broadphase's pairs and tree at a new peak) finds its block ready. What was left of the
/// room before goes onto the free lists. No effect without the pool.
void AddBulletBlockRoom(std::size_t bytes);
/// The room left for new blocks, in bytes.
std::size_t GetBulletBlockRoom();

}  // namespace mb
