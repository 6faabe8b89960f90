#include "engine/physics/BulletBlocks.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define MB_BULLET_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MB_BULLET_POOL_OFF 1
#endif

namespace mb {
namespace {

// Size classes are powers of two from 32 bytes to 1 MiB, header included; larger blocks and
// alignments above the header's go straight to the heap and back.
constexpr std::size_t kHeader = 16;
constexpr int kSmallestClassBits = 5;
constexpr int kClasses = 16;
constexpr std::uint32_t kUnpooled = 0xffffffffu;

struct Header {
  std::uint32_t sizeClass;
  std::uint32_t offset;  ///< from the heap block's start to the block handed out
};

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};
bool g_installed = false;
BulletBlockCounts g_counts;

/// Room taken from the heap ahead (AddBulletBlockRoom) that new blocks are cut from before the
/// heap is asked. Pooled blocks are never given back, so neither is the room.
struct Room {
  unsigned char* next = nullptr;
  std::size_t left = 0;
};
Room g_room;

std::size_t ClassBytes(int sizeClass) { return std::size_t{1} << (sizeClass + kSmallestClassBits); }

int SizeClassFor(std::size_t bytes) {
  for (int c = 0; c < kClasses; ++c) {
    if (bytes <= ClassBytes(c)) return c;
  }
  return -1;
}

void PutOnFreeList(void* base, int sizeClass) {
  auto* block = static_cast<FreeBlock*>(base);
  block->next = g_free[sizeClass];
  g_free[sizeClass] = block;
}

unsigned char* CutFromRoom(std::size_t bytes) {
  unsigned char* block = g_room.next;
  g_room.next += bytes;
  g_room.left -= bytes;
  return block;
}

/// What is left of the room onto the free lists, as the largest blocks it holds.
void ShelveRoom() {
  for (int c = kClasses - 1; c >= 0; --c) {
    while (g_room.left >= ClassBytes(c)) PutOnFreeList(CutFromRoom(ClassBytes(c)), c);
  }
}

void* Hand(void* base, std::size_t offset, std::uint32_t sizeClass) {
  auto* user = static_cast<unsigned char*>(base) + offset;
  const Header header{sizeClass, static_cast<std::uint32_t>(offset)};
  std::memcpy(user - sizeof(Header), &header, sizeof header);
  return user;
}

void* AllocateUnpooled(std::size_t size, std::size_t alignment) {
  const std::size_t offset = alignment > kHeader ? alignment : kHeader;
  void* base = nullptr;
  if (posix_memalign(&base, alignment > kHeader ? alignment : kHeader, size + offset) != 0) return nullptr;
  ++g_counts.fresh;
  return Hand(base, offset, kUnpooled);
}

void* HeapBlock(int sizeClass) {
  void* base = nullptr;
  if (posix_memalign(&base, kHeader, ClassBytes(sizeClass)) != 0) return nullptr;
  ++g_counts.fresh;
  return base;
}

/// A new block of the class: cut from the room while it lasts, else from the heap.
void* MakeBlock(int sizeClass) {
  const std::size_t bytes = ClassBytes(sizeClass);
  return bytes <= g_room.left ? CutFromRoom(bytes) : HeapBlock(sizeClass);
}

void* Allocate(std::size_t size, int alignment) {
  const auto align = static_cast<std::size_t>(alignment < 1 ? 1 : alignment);
  const int sizeClass = align <= kHeader ? SizeClassFor(size + kHeader) : -1;
  if (sizeClass < 0) return AllocateUnpooled(size, align);
  if (FreeBlock* block = g_free[sizeClass]) {
    g_free[sizeClass] = block->next;
    ++g_counts.recycled;
    return Hand(block, kHeader, static_cast<std::uint32_t>(sizeClass));
  }
  void* base = MakeBlock(sizeClass);
  return base ? Hand(base, kHeader, static_cast<std::uint32_t>(sizeClass)) : nullptr;
}

void Free(void* p) {
  if (!p) return;
  auto* user = static_cast<unsigned char*>(p);
  Header header;
  std::memcpy(&header, user - sizeof(Header), sizeof header);
  unsigned char* base = user - header.offset;
  if (header.sizeClass == kUnpooled) {
    std::free(base);
    return;
  }
  PutOnFreeList(base, static_cast<int>(header.sizeClass));
}

}  // namespace

bool InstallBulletBlockPool() {
#ifdef MB_BULLET_POOL_OFF
  return false;
#else
  btAlignedAllocSetCustomAligned(&Allocate, &Free);
  g_installed = true;
  return true;
#endif
}

void AddBulletBlocks(std::size_t bytes, std::size_t count) {
  const int sizeClass = SizeClassFor(bytes + kHeader);
  if (!g_installed || sizeClass < 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    void* block = HeapBlock(sizeClass);  // not from the room, which is kept for other sizes
    if (!block) return;
    PutOnFreeList(block, sizeClass);
  }
}

void AddBulletBlockRoom(std::size_t bytes) {
  if (!g_installed || bytes == 0) return;
  void* room = nullptr;
  if (posix_memalign(&room, kHeader, bytes) != 0) return;
  ++g_counts.fresh;
  ShelveRoom();
  g_room.next = static_cast<unsigned char*>(room);
  g_room.left = bytes;
}

std::size_t GetBulletBlockRoom() { return g_room.left; }

BulletBlockCounts GetBulletBlockCounts() { return g_counts; }

}  // namespace mb
