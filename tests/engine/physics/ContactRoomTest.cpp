// A level's bodies bring room for their contacts beyond Bullet's own pools, so that a pile
// reaching a new peak of contacts in play takes blocks made at the load instead of the heap;
// arrays growing to sizes they never had take theirs from room taken ahead. This binary
// counts every allocation.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/AllocationCount.h"
#include "engine/physics/BulletBlocks.h"
#include "engine/physics/BulletWorld.h"

namespace mb {
namespace {

TEST(ContactRoom, BlocksAddedAheadServeTheNextRequestsOfTheirSizeWithoutTheHeap) {
  if (!CountsCAllocations()) GTEST_SKIP() << "the C allocations are not counted here";
  constexpr std::size_t kBytes = 700;
  constexpr int kCount = 300;
  std::vector<void*> blocks;
  blocks.reserve(kCount);
  AddBulletBlocks(kBytes, kCount);
  const std::uint64_t before = GetAllocationCount();
  for (int i = 0; i < kCount; ++i) blocks.push_back(btAlignedAlloc(kBytes, 16));
  for (void* block : blocks) btAlignedFree(block);
  EXPECT_EQ(GetAllocationCount() - before, 0u);
}

TEST(ContactRoom, NewBlocksOfSizesNeverAskedForComeFromTheRoomTakenAhead) {
  if (!CountsCAllocations()) GTEST_SKIP() << "under a sanitizer Bullet's blocks are not pooled";
  constexpr std::size_t kRoom = std::size_t{2} << 20;
  AddBulletBlockRoom(kRoom);
  ASSERT_EQ(GetBulletBlockRoom(), kRoom);
  std::vector<void*> blocks;
  blocks.reserve(8);
  const std::uint64_t before = GetAllocationCount();
  // Two of each, as an array's old and new block at a peak.
  for (const std::size_t bytes : {40, 3000, 60000, 400000}) {
    for (int i = 0; i < 2; ++i) blocks.push_back(btAlignedAlloc(bytes, 16));
  }
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_LT(GetBulletBlockRoom(), kRoom) << "cut from the room";
  for (void* block : blocks) btAlignedFree(block);
}

TEST(ContactRoom, RoomIsTakenOnlyBeyondBulletsPoolsAndOnlyOnce) {
  if (!CountsCAllocations()) GTEST_SKIP() << "under a sanitizer Bullet's blocks are not pooled";
  BulletWorld world;
  const std::uint64_t start = GetBulletBlockCounts().fresh;
  world.ReserveContactRoom(300);  // 3,000 pairs: Bullet's 4,096 hold them
  const std::uint64_t rows = GetBulletBlockCounts().fresh - start;
  EXPECT_LT(rows, 20u) << "the solver's rows and the room: no block for a pair";
  world.ReserveContactRoom(1000);
  const std::uint64_t made = GetBulletBlockCounts().fresh - start;
  EXPECT_GE(made - rows, 10000u - 4096u);  // at least the manifolds beyond the pool
  world.ReserveContactRoom(1000);
  world.ReserveContactRoom(800);
  EXPECT_EQ(GetBulletBlockCounts().fresh - start, made) << "the room already there is not made again";
  world.ReserveContactRoom(1200);
  EXPECT_GT(GetBulletBlockCounts().fresh - start, made);
}

}  // namespace
}  // namespace mb
