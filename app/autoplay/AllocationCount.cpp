/*
 * Replaces the global operator new and delete so that the forms of new defined here add to one
 * shared counter, which AllocationCount() reads. Memory comes from malloc or aligned_alloc, so the
 * delete forms can all hand it to free. The count only rises: a caller measures a stretch of code
 * by subtracting two readings.
 */
#include "app/autoplay/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

// The game runs on one thread; a plain counter is enough.
std::uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which the next line would take for a failure.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++allocations;
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: size 20 at alignment 16 becomes 35 / 16 * 16
  // = 32.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace mb {
std::uint64_t AllocationCount() { return allocations; }
}  // namespace mb

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Counted here, not through Allocate: its bad_alloc would end the program inside a noexcept
  // function.
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
