#pragma once
// Heap allocations the program has made so far, for benchmarks and tests that show what a
// steady frame allocates. The count is kept by replacement operators new and delete, and on
// glibc replacement malloc, calloc, realloc and aligned forms (so Bullet's and other libraries'
// allocations count too; not under a sanitizer, which keeps its own malloc), that come with the
// library `engine_allocation_counter`: link it into an executable to count; without it this
// function is not defined.

#include <cstdint>

namespace mb {

std::uint64_t GetAllocationCount();
/// False where only the operators count (under a sanitizer, or without glibc).
bool CountsCAllocations();

}  // namespace mb
