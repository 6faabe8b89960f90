// The frame's walks pass by components whose type leaves FixedUpdate or Update alone; these
// tests make sure that no component that has the hook is ever passed by, however it came
// into the scene, and that the order of calls stays the order the components were added in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace mb {
namespace {

using Journal = std::vector<std::string>;

class Named : public Component {
 public:
  Named(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  void Note(const char* hook) { journal_->push_back(name_ + ":" + hook); }

 private:
  Journal* journal_;
  std::string name_;
};

/// Has neither hook.
class Idle : public Named {
 public:
  using Named::Named;
};

class StepsOnly : public Named {
 public:
  using Named::Named;

 protected:
  void FixedUpdate() override { Note("F"); }
};

class FramesOnly : public Named {
 public:
  using Named::Named;
  std::function<void()> onUpdate;

 private:  // an override may be private too
  void Update() override {
    Note("U");
    if (onUpdate) onUpdate();
  }
};

/// Inherits its parent's hook without overriding it again.
class InheritsFrames : public FramesOnly {
 public:
  using FramesOnly::FramesOnly;
};

/// Copyable, so that Instantiate clones it.
class Both : public Named {
 public:
  using Named::Named;

 protected:
  void FixedUpdate() override { Note("F"); }
  void Update() override { Note("U"); }
};

/// One frame of 0.02 s: one step, then one update.
void Frame(Engine& engine) { engine.Frame(0.02); }

TEST(HookWalk, EachHookReachesOnlyAndAlwaysTheComponentsThatHaveItInTheOrderAdded) {
  Engine engine;
  Journal j;
  GameObject* o = engine.GetScene().CreateObject("o");
  o->AddComponent<Idle>(&j, "idle");
  o->AddComponent<FramesOnly>(&j, "frames");
  o->AddComponent<Idle>(&j, "idle2");
  o->AddComponent<StepsOnly>(&j, "steps");
  o->AddComponent<InheritsFrames>(&j, "heir");
  o->AddComponent<Both>(&j, "both");
  for (int frame = 0; frame < 4; ++frame) {
    j.clear();
    Frame(engine);
    EXPECT_EQ(j, (Journal{"steps:F", "both:F", "frames:U", "heir:U", "both:U"})) << "frame " << frame;
  }
  // Known from the types: the idle ones are passed by, those with a hook (of any access) never.
  const auto& all = o->GetAllComponents();
  EXPECT_TRUE(all[0]->IsHookUnused(ComponentHook::Update));
  EXPECT_TRUE(all[0]->IsHookUnused(ComponentHook::FixedUpdate));
  EXPECT_FALSE(all[1]->IsHookUnused(ComponentHook::Update));
  EXPECT_TRUE(all[1]->IsHookUnused(ComponentHook::FixedUpdate));
  EXPECT_FALSE(all[3]->IsHookUnused(ComponentHook::FixedUpdate));
  EXPECT_FALSE(all[4]->IsHookUnused(ComponentHook::Update));
}

TEST(HookWalk, ComponentsEnabledActivatedAddedOrClonedLaterAreCalledToo) {
  Engine engine;
  Journal j;
  Scene& scene = engine.GetScene();
  GameObject* o = scene.CreateObject("o");
  auto* first = o->AddComponent<FramesOnly>(&j, "first");
  auto* disabled = o->AddComponent<StepsOnly>(&j, "disabled");
  disabled->SetEnabled(false);
  GameObject* sleeper = scene.CreateObject("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Both>(&j, "sleeper");
  bool added = false;
  first->onUpdate = [&] {  // adds one during the walk
    if (added) return;
    added = true;
    o->AddComponent<FramesOnly>(&j, "late");
  };
  for (int frame = 0; frame < 3; ++frame) Frame(engine);
  j.clear();
  Frame(engine);
  EXPECT_EQ(j, (Journal{"first:U", "late:U"}));

  disabled->SetEnabled(true);
  sleeper->SetActive(true);
  scene.Instantiate(*sleeper)->SetName("clone");
  j.clear();
  Frame(engine);
  EXPECT_EQ(j, (Journal{"disabled:F", "sleeper:F", "sleeper:F", "first:U", "sleeper:U", "late:U", "sleeper:U"}));
}

TEST(HookWalk, ADestroyedComponentLeavesTheWalksAndTheOthersKeepTheirOrder) {
  Engine engine;
  Journal j;
  GameObject* o = engine.GetScene().CreateObject("o");
  o->AddComponent<Both>(&j, "a");
  auto* b = o->AddComponent<Both>(&j, "b");
  o->AddComponent<Idle>(&j, "idle");
  o->AddComponent<Both>(&j, "c");
  Frame(engine);
  engine.GetScene().Destroy(b);
  j.clear();
  Frame(engine);
  Frame(engine);
  EXPECT_EQ(j, (Journal{"a:F", "c:F", "a:U", "c:U", "a:F", "c:F", "a:U", "c:U"}));
}

/// Sleeps in its Update while `idle` holds.
class Dozer : public Named {
 public:
  using Named::Named;
  bool idle = true;
  std::function<void()> onUpdate;

 protected:
  void FixedUpdate() override { Note("F"); }
  void Update() override {
    Note("U");
    if (onUpdate) onUpdate();
    if (idle) SleepUpdates();
  }
};

TEST(HookWalk, ASleeperGetsNoUpdateUntilWokenThenItsTurnInTheOrderAdded) {
  Engine engine;
  Journal j;
  Scene& scene = engine.GetScene();
  GameObject* o = scene.CreateObject("o");
  auto* first = o->AddComponent<FramesOnly>(&j, "first");
  auto* a = o->AddComponent<Dozer>(&j, "a");
  auto* doomed = o->AddComponent<Dozer>(&j, "doomed");
  auto* b = o->AddComponent<Dozer>(&j, "b");
  o->AddComponent<FramesOnly>(&j, "last");
  Frame(engine);  // each dozer's first Update puts it to sleep
  EXPECT_TRUE(a->AreUpdatesAsleep());
  scene.Destroy(doomed);  // a sleeper leaving the walk takes only its own place
  j.clear();
  Frame(engine);
  Frame(engine);
  EXPECT_EQ(j, (Journal{"a:F", "b:F", "first:U", "last:U", "a:F", "b:F", "first:U", "last:U"}))
      << "sleepers keep their steps and lose only their updates";

  // Woken by one earlier in the walk, a sleeper is called in that very walk, in its place;
  // one that stays awake is called every frame after.
  b->idle = false;
  first->onUpdate = [&] {
    scene.WakeUpdatesOf<Dozer>();
    first->onUpdate = nullptr;
  };
  j.clear();
  Frame(engine);
  EXPECT_EQ(j, (Journal{"a:F", "b:F", "first:U", "a:U", "b:U", "last:U"}));
  j.clear();
  Frame(engine);
  EXPECT_EQ(j, (Journal{"a:F", "b:F", "first:U", "b:U", "last:U"}));

  // A copy starts awake; waking one component leaves the other sleepers asleep.
  scene.Instantiate(*o);
  a->WakeUpdates();
  j.clear();
  Frame(engine);
  Frame(engine);
  EXPECT_EQ(j, (Journal{"a:F", "b:F", "a:F", "b:F", "first:U", "a:U", "b:U", "last:U", "first:U", "a:U", "b:U", "last:U",
                        "a:F", "b:F", "a:F", "b:F", "first:U", "b:U", "last:U", "first:U", "b:U", "last:U"}));
}

}  // namespace
}  // namespace mb
