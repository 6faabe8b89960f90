#pragma once
// Counts heap allocations: operator new (the component layer) and Bullet's aligned
// allocator (Bullet itself), so a benchmark can show what a steady step allocates.

#include <cstdint>

namespace mb::bench {

std::uint64_t NewCount();
std::uint64_t BulletAllocCount();
/// Routes Bullet's allocations through the counter; call before making any Bullet object.
void CountBulletAllocations();

}  // namespace mb::bench
