// Replaces the global operators new and delete of the executable that links this file, to
// count allocations. In its own translation unit so that no call site sees it inlined.
#include <cstdlib>
#include <new>

#include "engine/core/AllocationCount.h"

namespace {
std::uint64_t g_allocations = 0;
}

std::uint64_t mb::GetAllocationCount() { return g_allocations; }

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
