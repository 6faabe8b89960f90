#include "bench/physics/CountingNew.h"

#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

std::uint64_t g_news = 0;
std::uint64_t g_bulletAllocs = 0;

void* CountedBulletAlloc(std::size_t size, int alignment) {
  ++g_bulletAllocs;
  void* p = nullptr;
  const std::size_t align = alignment < 16 ? 16 : static_cast<std::size_t>(alignment);
  if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) return nullptr;
  return p;
}

void CountedBulletFree(void* p) { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  ++g_news;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace mb::bench {

std::uint64_t NewCount() { return g_news; }
std::uint64_t BulletAllocCount() { return g_bulletAllocs; }

void CountBulletAllocations() { btAlignedAllocSetCustomAligned(&CountedBulletAlloc, &CountedBulletFree); }

}  // namespace mb::bench
