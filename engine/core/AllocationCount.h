#pragma once
// Heap allocations the program has made so far, for benchmarks and tests that show what a
// steady frame allocates. The count is kept by replacement operators new and delete, and on
// glibc replacement malloc, calloc, realloc and aligned forms (so Bullet's and other libraries'
// allocations count too), that come with the library `engine_allocation_counter`: link it into
// an executable to count; without it these functions are not defined. Under a sanitizer
// nothing counts: its runtime keeps every allocation function, so that its checks at delete
// (new[] freed by delete, malloc freed by delete) still see every block.

#include <cstdint>

namespace mb {

/// Stays 0 where nothing counts (see CountsAllocations).
std::uint64_t GetAllocationCount();
/// False under a sanitizer: no allocation is counted there.
bool CountsAllocations();
/// False where malloc and its relatives are not counted (under a sanitizer, or without glibc).
bool CountsCAllocations();

}  // namespace mb
