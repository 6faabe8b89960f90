#pragma once
// Bullet's pair cache, walked in the order its contact manifolds lie in memory. A fresh world
// meets its pairs in the broadphase's order and takes their manifolds from the pool in that
// order, so each step reads the pool front to back; as pairs come and go in play, new pairs
// join the end of the list and freed manifolds are handed out again anywhere, and after a few
// seconds the step reads them in no order at all: at 1,000 beads the contact pass took 1.45
// times as long as in a fresh copy of the same world (the same work, cache misses). Before
// each contact pass the pairs are put back in the order of their manifolds' places in the
// pool. The order depends only on the world's own history (places in the pool, never
// addresses), so runs stay the same run after run: pairs without a manifold from the pool
// keep their order after the others.

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <LinearMath/btPoolAllocator.h>

namespace mb {

class ManifoldOrderedPairCache : public btHashedOverlappingPairCache {
 public:
  using btHashedOverlappingPairCache::processAllOverlappingPairs;
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& info) override;

  /// Reorders the pairs by their manifolds' places in `pool` (see above).
  void OrderByManifolds(const btPoolAllocator& pool);

 private:
  /// The manifold's slot in the pool (the most for pairs without one from it).
  std::uint32_t SlotOf(const btBroadphasePair& pair, const btPoolAllocator& pool);
  bool SortPlaces();
  void Permute();

  std::vector<std::uint64_t> places_;  ///< per pair: its manifold's slot above, its index in the list below
  std::vector<std::uint64_t> kept_, strays_;
  std::vector<int> newIndex_;
  std::vector<int> next_;
  btBroadphasePairArray moved_;
  btManifoldArray manifolds_;
};

/// Makes a pool whose blocks are all free hand them out in the order a new pool does, so that
/// a world emptied and filled again orders its pairs as a new world would.
void RestoreNewPoolOrder(btPoolAllocator& pool);

}  // namespace mb
