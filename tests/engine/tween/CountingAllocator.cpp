// Replaces the global operator new of this executable to count allocations. In its own file
// so that the compiler never sees a new inlined next to the matching free.
#include "tests/engine/tween/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
long long gAllocations = 0;
}

long long mb::GetAllocationCount() { return gAllocations; }

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
