// A frame of running tweens must not touch the heap. This binary counts every allocation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AllocationCount.h"
#include "tests/engine/tween/TweenFixture.h"

namespace mb::test {
namespace {

using Allocation = TweenFixture;

TEST_F(Allocation, TheCounterSeesAllocations) {
  const std::uint64_t before = GetAllocationCount();
  void* block = ::operator new(16);  // a call, not a new-expression: cannot be elided
  EXPECT_EQ(GetAllocationCount() - before, 1);
  ::operator delete(block);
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
