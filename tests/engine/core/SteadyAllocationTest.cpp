// What the game does in every frame of play must not touch the heap once the buffers have
// grown: delayed calls with a few values captured, objects switched off and on (with nested
// switches from their callbacks) and the frame's walks. This binary counts every allocation.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/AllocationCount.h"
#include "engine/core/Engine.h"

namespace mb {
namespace {

/// Switches another object off and on again whenever it is enabled: a nested activation walk.
class Toggler : public Component {
 public:
  GameObject* other = nullptr;
  int enables = 0;

 protected:
  void OnEnable() override {
    ++enables;
    if (!other) return;
    other->SetActive(false);
    other->SetActive(true);
  }
  void Update() override {}
};

TEST(SteadyAllocation, DelayedCallsCarryTheirCapturesWithoutTheHeap) {
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  Engine engine;
  Scheduler& scheduler = engine.GetScheduler();
  int sum = 0;
  // Three values, 24 bytes: more than std::function holds without the heap.
  const auto schedule = [&](double seconds, int generation, std::uint64_t id) {
    scheduler.After(seconds, [&sum, generation, id] { sum += generation * static_cast<int>(id); }, TimeClock::Real,
                    &sum);
  };
  for (int i = 0; i < 4; ++i) schedule(0.01 * i, 1, 1);  // the lists grow to four
  engine.RunFrames(3);
  ASSERT_EQ(sum, 4);
  const std::uint64_t before = GetAllocationCount();
  for (int round = 0; round < 10; ++round) {
    schedule(0.02, 2, 3);
    schedule(0.0, 1, 5);
    schedule(0.05, 1, 1);
    engine.RunFrames(4);
  }
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_EQ(sum, 4 + 10 * 12);
}

TEST(SteadyAllocation, SwitchingASubtreeOffAndOnAllocatesNothing) {
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* root = scene.CreateObject("root");
  GameObject* child = scene.CreateObject("child", &root->GetTransform());
  scene.CreateObject("grandchild", &child->GetTransform());
  GameObject* other = scene.CreateObject("other");
  scene.CreateObject("other child", &other->GetTransform());
  auto* toggler = child->AddComponent<Toggler>();
  toggler->other = other;
  root->SetActive(false);
  root->SetActive(true);  // the snapshot buffer grows here
  engine.RunFrames(2);
  const int enables = toggler->enables;
  const std::uint64_t before = GetAllocationCount();
  for (int i = 0; i < 20; ++i) {
    root->SetActive(false);
    root->SetActive(true);
    engine.RunFrames(1);
  }
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_EQ(toggler->enables, enables + 20);
  EXPECT_TRUE(other->GetTransform().GetChild(0)->GetGameObject().IsActiveInHierarchy());
}

TEST(SteadyAllocation, WalkingTheRootsAllocatesNothingAndKeepsCreationOrder) {
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* first = scene.CreateObject("first");
  GameObject* moved = scene.CreateObject("moved", &first->GetTransform());
  GameObject* gone = scene.CreateObject("gone");
  GameObject* last = scene.CreateObject("last");
  scene.CreateObject("child", &last->GetTransform());
  moved->GetTransform().SetParent(nullptr);
  scene.Destroy(gone);
  std::vector<GameObject*> visited;
  visited.reserve(8);
  const std::uint64_t before = GetAllocationCount();
  scene.ForEachRoot([&visited](GameObject& root) { visited.push_back(&root); });
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_EQ(visited, (std::vector<GameObject*>{first, moved, last}));
  EXPECT_EQ(scene.GetRootObjects(), visited);
}

}  // namespace
}  // namespace mb
