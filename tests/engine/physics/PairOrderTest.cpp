// The pair list put in the order of its manifolds in Bullet's pool: every pair is still there
// and still found through the cache's hash chains, which hold list indices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PairOrder.h"

namespace mb {
namespace {

using PairId = std::tuple<int, int, const btCollisionAlgorithm*>;

struct Pile {
  BulletWorld world;
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape floor{btVector3(20, 0.5f, 20)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  Pile() {
    world.World().setGravity(btVector3(0, -100, 0));
    Add(0, &floor, btVector3(0, -0.5f, 0));
  }
  ~Pile() {
    for (auto& body : bodies) world.World().removeRigidBody(body.get());
  }
  void Add(btScalar mass, btBoxShape* shape, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.World().addRigidBody(bodies.back().get());
  }
  void Pour(int count, float height) {
    for (int i = 0; i < count; ++i) {
      Add(1, &box, btVector3(static_cast<float>(i % 6) * 1.05f - 3, height + static_cast<float>(i / 36) * 1.1f,
                             static_cast<float>((i / 6) % 6) * 1.05f - 3));
    }
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
  /// Takes every third bead away, so that pairs leave the middle of the list and their
  /// manifolds go back to the pool.
  void Thin() {
    for (std::size_t i = 1; i < bodies.size(); i += 3) {
      world.World().removeRigidBody(bodies[i].get());
      bodies[i].reset();
    }
    bodies.erase(std::remove(bodies.begin(), bodies.end(), nullptr), bodies.end());
  }
};

std::int64_t SlotOf(const btBroadphasePair& pair, const btPoolAllocator& pool) {
  btManifoldArray manifolds;
  if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds);
  if (manifolds.size() == 0 || !const_cast<btPoolAllocator&>(pool).validPtr(manifolds[0])) return INT64_MAX;
  return (reinterpret_cast<const unsigned char*>(manifolds[0]) - pool.getPoolAddress()) / pool.getElementSize();
}

std::vector<std::int64_t> Slots(btOverlappingPairCache& cache, const btPoolAllocator& pool) {
  std::vector<std::int64_t> slots;
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) slots.push_back(SlotOf(pairs[i], pool));
  return slots;
}

std::vector<PairId> Ids(btOverlappingPairCache& cache) {
  std::vector<PairId> ids;
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    ids.emplace_back(pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid(), pairs[i].m_algorithm);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(PairOrder, PairsFollowTheirManifoldsThroughThePoolAndAreStillFound) {
  Pile pile;
  pile.Pour(144, 1);
  pile.Steps(60);
  pile.Thin();
  pile.Pour(72, 6);  // new pairs join the list's end and take the freed manifolds
  pile.Steps(40);
  auto* cache = dynamic_cast<ManifoldOrderedPairCache*>(pile.world.Broadphase().getOverlappingPairCache());
  ASSERT_NE(cache, nullptr);
  const btPoolAllocator& pool = *pile.world.Dispatcher().getInternalManifoldPool();
  const std::vector<std::int64_t> before = Slots(*cache, pool);
  ASSERT_FALSE(std::is_sorted(before.begin(), before.end())) << "the pile's play left the list in order: no test";
  const std::vector<PairId> ids = Ids(*cache);

  cache->OrderByManifolds(pool);

  const std::vector<std::int64_t> after = Slots(*cache, pool);
  EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
  EXPECT_EQ(Ids(*cache), ids);
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(cache->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1), &pairs[i]) << "pair " << i;
  }
  pile.Steps(20);  // Bullet goes on with the mended chains (it adds, finds and removes pairs)
  for (int i = 0; i < pairs.size(); ++i) {
    ASSERT_EQ(cache->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1), &pairs[i]) << "pair " << i;
  }
}

/// The slots a pool hands out, in order, until it is empty; every block goes back after.
std::vector<int> HandOutOrder(btPoolAllocator& pool) {
  std::vector<void*> taken;
  while (void* block = pool.getFreeCount() > 0 ? pool.allocate(pool.getElementSize()) : nullptr) taken.push_back(block);
  std::vector<int> slots;
  for (void* block : taken) {
    slots.push_back(static_cast<int>((static_cast<unsigned char*>(block) - pool.getPoolAddress()) / pool.getElementSize()));
  }
  for (void* block : taken) pool.freeMemory(block);
  return slots;
}

TEST(PairOrder, AnEmptiedPoolHandsOutItsBlocksAsANewOneDoes) {
  constexpr int kBlocks = 12;
  std::vector<int> inOrder(kBlocks);
  for (int i = 0; i < kBlocks; ++i) inOrder[static_cast<std::size_t>(i)] = i;
  // The other blocks go back first, then these in this order: the last is the list's head.
  const std::vector<std::vector<int>> givenBack = {{0}, {3, 0, 7, 5}, {11, 2, 9}, {4, 1, 2, 3, 0, 11},
                                                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
  for (const std::vector<int>& order : givenBack) {
    btPoolAllocator pool(72, kBlocks);
    std::vector<void*> taken;
    for (int i = 0; i < kBlocks; ++i) taken.push_back(pool.allocate(72));
    for (int i = 0; i < kBlocks; ++i) {
      if (std::find(order.begin(), order.end(), i) == order.end()) pool.freeMemory(taken[static_cast<std::size_t>(i)]);
    }
    for (int slot : order) pool.freeMemory(taken[static_cast<std::size_t>(slot)]);
    ASSERT_EQ(pool.getFreeCount(), kBlocks);

    RestoreNewPoolOrder(pool);

    EXPECT_EQ(pool.getFreeCount(), kBlocks) << "head: slot " << order.back();
    EXPECT_EQ(HandOutOrder(pool), inOrder) << "head: slot " << order.back();
  }
}

TEST(PairOrder, APoolStillInUseKeepsItsOrder) {
  btPoolAllocator pool(72, 6);
  void* first = pool.allocate(72);
  void* second = pool.allocate(72);
  pool.freeMemory(first);  // the free list: 0, 2, 3, 4, 5 with block 1 in use

  RestoreNewPoolOrder(pool);

  EXPECT_EQ(HandOutOrder(pool), (std::vector<int>{0, 2, 3, 4, 5}));
  pool.freeMemory(second);
}

}  // namespace
}  // namespace mb
