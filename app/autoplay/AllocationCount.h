#pragma once
// Counts the program's heap allocations (every form of operator new), so the benchmark can
// show what a frame of steady play allocates. Linked into the program only when the benchmark
// is: its replacement operators come with this counter.

#include <cstdint>

namespace mb {

std::uint64_t AllocationCount();

}  // namespace mb
