// A frame of running tweens must not touch the heap. This binary counts every allocation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "engine/core/AllocationCount.h"
#include "tests/engine/tween/TweenFixture.h"

namespace mb::test {
namespace {

// Under a sanitizer nothing counts: its runtime keeps every allocation function.
class Allocation : public TweenFixture {
 protected:
  void SetUp() override {
    if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  }
};

// The counter must leave a sanitizer's checks at delete intact: operators of its own on top of
// the sanitizer's malloc would let a block from new[] go back through plain delete unseen.
TEST(AllocationDeathTest, ASanitizerStillSeesAMismatchedDelete) {
  if (CountsAllocations()) GTEST_SKIP() << "only under a sanitizer (elsewhere this is undefined)";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        // Calls, not expressions, through a volatile: neither elided nor warned about.
        void* volatile block = ::operator new[](16);
        ::operator delete(block);
      },
      "alloc-dealloc-mismatch");
}

TEST_F(Allocation, TheCounterSeesAllocations) {
  const std::uint64_t before = GetAllocationCount();
  void* block = ::operator new(16);  // a call, not a new-expression: cannot be elided
  EXPECT_EQ(GetAllocationCount() - before, 1);
  ::operator delete(block);
}

constexpr std::align_val_t kWide{64};

// Every form of new goes through the counter, each allocation once; each memory block is
// returned through the matching form of delete. A form left to the standard library would be
// missed here, and under a sanitizer its memory would be freed by the counter's delete.

TEST_F(Allocation, EveryFormOfNewIsCountedOnce) {
  struct Form {
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
  };
  const Form forms[] = {
      {"plain", [] { return ::operator new(8); }, [](void* p) { ::operator delete(p); }},
      {"array", [] { return ::operator new[](8); }, [](void* p) { ::operator delete[](p); }},
#if defined(__cpp_sized_deallocation)  // clang 14 declares the sized forms only on request
      {"sized", [] { return ::operator new(8); }, [](void* p) { ::operator delete(p, 8); }},
      {"sized array", [] { return ::operator new[](8); }, [](void* p) { ::operator delete[](p, 8); }},
      {"aligned sized", [] { return ::operator new(8, kWide); },
       [](void* p) { ::operator delete(p, 8, kWide); }},
#endif
      {"nothrow", [] { return ::operator new(8, std::nothrow); },
       [](void* p) { ::operator delete(p, std::nothrow); }},
      {"nothrow array", [] { return ::operator new[](8, std::nothrow); },
       [](void* p) { ::operator delete[](p, std::nothrow); }},
      {"aligned", [] { return ::operator new(8, kWide); }, [](void* p) { ::operator delete(p, kWide); }},
      {"aligned array", [] { return ::operator new[](8, kWide); },
       [](void* p) { ::operator delete[](p, kWide); }},
      {"aligned nothrow", [] { return ::operator new(8, kWide, std::nothrow); },
       [](void* p) { ::operator delete(p, kWide, std::nothrow); }},
      {"aligned nothrow array", [] { return ::operator new[](8, kWide, std::nothrow); },
       [](void* p) { ::operator delete[](p, kWide, std::nothrow); }},
  };
  for (const Form& form : forms) {
    const std::uint64_t before = GetAllocationCount();
    void* block = form.allocate();
    EXPECT_EQ(GetAllocationCount() - before, 1u) << form.name;
    ASSERT_NE(block, nullptr) << form.name;
    form.release(block);
  }
}

// Bullet and C libraries allocate through malloc and its relatives: a frame that allocates
// there must show up in the count too, each block once (new on top of malloc not twice).
TEST_F(Allocation, EveryFormOfMallocIsCountedOnce) {
  if (!CountsCAllocations()) GTEST_SKIP() << "only the operators count here (sanitizer or no glibc)";
  // Called through volatile pointers: the compiler may not drop a malloc and free pair.
  void* (*volatile allocate)(std::size_t) = &std::malloc;
  void* (*volatile zeroed)(std::size_t, std::size_t) = &std::calloc;
  void* (*volatile resize)(void*, std::size_t) = &std::realloc;
  void* (*volatile aligned)(std::size_t, std::size_t) = &std::aligned_alloc;
  int (*volatile posixAligned)(void**, std::size_t, std::size_t) = &posix_memalign;
  void (*volatile release)(void*) = &std::free;
  struct Form {
    const char* name;
    std::function<void*()> allocate;
  };
  const Form forms[] = {
      {"malloc", [&] { return allocate(24); }},
      {"calloc", [&] { return zeroed(3, 8); }},
      {"realloc of null", [&] { return resize(nullptr, 24); }},
      {"aligned_alloc", [&] { return aligned(64, 128); }},
      {"posix_memalign", [&] {
         void* p = nullptr;
         return posixAligned(&p, 64, 24) == 0 ? p : nullptr;
       }},
  };
  for (const Form& form : forms) {
    const std::uint64_t before = GetAllocationCount();
    void* block = form.allocate();
    EXPECT_EQ(GetAllocationCount() - before, 1u) << form.name;
    ASSERT_NE(block, nullptr) << form.name;
    release(block);
  }
  void* grown = allocate(8);
  const std::uint64_t before = GetAllocationCount();
  grown = resize(grown, 4096);
  EXPECT_EQ(GetAllocationCount() - before, 1u) << "realloc";
  release(grown);
}

TEST_F(Allocation, AlignedNewHonoursTheAlignment) {
  for (std::size_t align : {16u, 64u, 256u, 4096u}) {
    void* block = ::operator new(3, std::align_val_t{align});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % align, 0u) << align;
    ::operator delete(block, std::align_val_t{align});
  }
}

TEST_F(Allocation, RunningTweensAllocateNothingPerFrame) {
  std::vector<float> values(500);
  std::vector<GameObject*> beads;
  for (int i = 0; i < 500; ++i) beads.push_back(MakeObject());
  for (int i = 0; i < 500; ++i) {
    tweens.Float(0, 1, 100, [&values, i](float v) { values[i] = v; });
    tweens.Move(beads[i], {1, 2, 3}, 100).SetEase(Ease::InOutBack);
    tweens.PunchScale(beads[i], {1, 1, 1}, 100);
  }
  tweens.CreateSequence()
      .Append(tweens.RotateTo(beads[0], Vec3{0, 0, 720}, 50, RotateMode::FastBeyond360))
      .AppendInterval(10)
      .AppendCallback([] {});
  tweens.Advance(0.016f, 0.016f);  // first steps read the start values
  const std::uint64_t before = GetAllocationCount();
  for (int i = 0; i < 100; ++i) tweens.Advance(0.016f, 0.016f);
  EXPECT_EQ(GetAllocationCount() - before, 0);
  EXPECT_GT(values[7], 0.0f);
}

// A value tween or a delayed call made in play (a bead's flash, a toast's fade) keeps its
// accessors in the pooled record: once the pool has its slots, making one allocates nothing.
TEST_F(Allocation, MakingAValueTweenOrADelayedCallAllocatesNothing) {
  Color color = Color::White();
  Color* target = &color;
  int calls = 0;
  int* counter = &calls;
  const auto make = [&] {
    tweens.TweenColor(target, [target] { return *target; }, [target](Color c) { *target = c; }, Color::Black(), 0.1f);
    tweens.Float(0, 1, 0.1f, [target](float v) { target->a = v; });
    tweens.DelayedCall(0.05f, [counter] { ++*counter; });
  };
  make();
  for (int i = 0; i < 20; ++i) tweens.Advance(0.016f, 0.016f);  // all three done: slots free
  const std::uint64_t before = GetAllocationCount();
  make();
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  for (int i = 0; i < 20; ++i) tweens.Advance(0.016f, 0.016f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(color.r, 0.0f);
}

// More tweens at once than ever before (beads coming home together at 1,000 beads) grow
// neither the running list nor the free list while the pool has room for them.
TEST_F(Allocation, ALargerBurstThanBeforeAllocatesNothingWhileThePoolHasRoom) {
  GameObject* bead = MakeObject();
  for (int i = 0; i < 3; ++i) tweens.Move(bead, {1, 0, 0}, 0.05f);
  for (int i = 0; i < 10; ++i) tweens.Advance(0.016f, 0.016f);  // the pool has its first slots
  ASSERT_EQ(tweens.GetActiveCount(), 0u);
  const std::uint64_t before = GetAllocationCount();
  for (int i = 0; i < 150; ++i) tweens.Move(bead, {2, 0, 0}, 0.05f);
  for (int i = 0; i < 10; ++i) tweens.Advance(0.016f, 0.016f);
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(Allocation, FinishedTweensRecycleTheirSlots) {
  for (int i = 0; i < 200; ++i) tweens.DelayedCall(0, [] {});
  tweens.Advance(0.016f, 0.016f);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 200; ++i) {
      EXPECT_LT(tweens.DelayedCall(0, [] {}).GetHandle().index, 200u);
    }
    tweens.Advance(0.016f, 0.016f);
  }
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

}  // namespace
}  // namespace mb::test
