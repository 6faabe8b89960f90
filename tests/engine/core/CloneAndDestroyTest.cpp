/*
 * Checks how scene objects are copied and how they are destroyed. The clone tests build a
 * template, instantiate it and compare the copy's references, state and callbacks with the
 * template's. The destroy tests rely on two phases: Destroy disables components and hides objects
 * from lookups within the call, while OnDestroy and the freeing wait for the end of the next
 * frame, so the checks come before and after RunFrames. Small probe components report through
 * fields or through counters owned by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"

namespace mb {
namespace {

// Holds references the way game controllers do: to its own subtree and to the outside.
class Linker : public Component {
 public:
  GameObject* inside = nullptr;
  Linker* peer = nullptr;
  GameObject* outside = nullptr;
  int counter = 0;
  // Shows both that a sleeping template never awakes (0) and that a copy awakes exactly once (1).
  int awakeCount = 0;
  // Keeps what `inside` was when Awake ran. Had Awake come before the remapping, a clone would
  // have recorded the template's object here.
  GameObject* insideSeenAtAwake = nullptr;

 protected:
  void Awake() override {
    ++awakeCount;
    insideSeenAtAwake = inside;
  }
  void Update() override { ++counter; }
  // Every reference is handed to the map, even `outside`: a pointer to something that was not
  // copied keeps its value, so a component need not know which of its references lie within the
  // copied tree.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(inside);
    map.Remap(peer);
    map.Remap(outside);
  }
};

// Reports through pointers to the test's own integers, so the totals can still be read after the
// component is freed. A clone copies the pointers and therefore adds to the same totals. A null
// pointer means that the event is not counted.
class Counter : public Component {
 public:
  int* updates = nullptr;
  int* destroyed = nullptr;
  int* disabled = nullptr;

 protected:
  void Update() override { if (updates) ++*updates; }
  void OnDisable() override { if (disabled) ++*disabled; }
  void OnDestroy() override { if (destroyed) ++*destroyed; }
};

TEST(Clone, ReferencesInsideTheTemplatePointIntoTheClone) {
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* world = scene.CreateObject("world");
  GameObject* shelf = scene.CreateObject("shelf");  // keeps the template asleep
  // Must come before the template gets its components: under an inactive parent they are added
  // without Awake running, which the count of 0 below confirms.
  shelf->SetActive(false);
  GameObject* templ = scene.CreateObject("bead", &shelf->GetTransform());
  GameObject* mesh = scene.CreateObject("mesh", &templ->GetTransform());
  mesh->GetTransform().SetLocalPosition({0, 1, 0});
  auto* rootLink = templ->AddComponent<Linker>();
  auto* meshLink = mesh->AddComponent<Linker>();
  rootLink->inside = mesh;
  rootLink->peer = meshLink;
  rootLink->outside = world;

  GameObject* copy = scene.Instantiate(*templ);
  ASSERT_NE(copy, templ);
  EXPECT_EQ(rootLink->awakeCount, 0);
  auto* copyLink = copy->GetComponent<Linker>();
  ASSERT_NE(copyLink, nullptr);
  // Reached through the hierarchy and not through the copied link, so the remapped pointers are
  // compared with an independently found object.
  GameObject* copyMesh = &copy->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(copyLink->inside, copyMesh);
  EXPECT_EQ(copyLink->peer, copyMesh->GetComponent<Linker>());
  EXPECT_EQ(copyLink->outside, world);
  EXPECT_EQ(copyMesh->GetTransform().GetLocalPosition(), (Vec3{0, 1, 0}));
  // Awake runs once, after the references were remapped.
  EXPECT_EQ(copyLink->awakeCount, 1);
  EXPECT_EQ(copyLink->insideSeenAtAwake, copyMesh);
}

// Adds nothing but a type of its own, which is what tells the exact lookup from the one that
// accepts derived types.
class SpecialCounter : public Counter {};

TEST(Clone, ExactLookupFindsTheAddedTypeOnTheTemplateAndItsClone) {
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* templ = scene.CreateObject("t");
  auto* special = templ->AddComponent<SpecialCounter>();
  auto* link = templ->AddComponent<Linker>();
  EXPECT_EQ(templ->GetComponent<Counter>(), special);       // derived types count here...
  EXPECT_EQ(templ->GetExactComponent<Counter>(), nullptr);  // ...not here
  EXPECT_EQ(templ->GetExactComponent<SpecialCounter>(), special);
  EXPECT_EQ(templ->GetExactComponent<Linker>(), link);
  GameObject* copy = scene.Instantiate(*templ);
  EXPECT_EQ(copy->GetExactComponent<SpecialCounter>(), copy->GetComponent<SpecialCounter>());
  EXPECT_EQ(copy->GetExactComponent<Linker>(), copy->GetComponent<Linker>());
  // Two null results would also pass the comparison above, so this makes sure that the component
  // is really found.
  EXPECT_NE(copy->GetExactComponent<Linker>(), nullptr);
}

TEST(Clone, CloneHasItsOwnComponentState) {
  Engine engine;
  Scene& scene = engine.GetScene();
  GameObject* templ = scene.CreateObject("t");
  auto* link = templ->AddComponent<Linker>();
  engine.RunFrames(3);
  ASSERT_EQ(link->counter, 3);
  GameObject* copy = scene.Instantiate(*templ);
  auto* copyLink = copy->GetComponent<Linker>();
  EXPECT_EQ(copyLink->counter, 3);  // authored values are copied...
  engine.RunFrames(2);
  EXPECT_EQ(link->counter, 5);      // ...then each runs on its own
  EXPECT_EQ(copyLink->counter, 5);
  // Switching the template off must not reach the copy: the copy goes on from 5 to 6 while the
  // template stays at 5.
  templ->SetActive(false);
  engine.RunFrames(1);
  EXPECT_EQ(copyLink->counter, 6);
  EXPECT_EQ(link->counter, 5);
}

TEST(Clone, TemplateFromResourcesNeverRunsButItsCopiesDo) {
  Engine engine;
  int updates = 0;
  // The builder fills in the root it is given. What it sets here, the pointer to `updates`,
  // reaches the instances by copying.
  engine.GetResources().Register("Counter", [&](GameObject& root) {
    root.AddComponent<Counter>()->updates = &updates;
  });
  GameObject* templ = engine.GetResources().Load("Counter");
  ASSERT_NE(templ, nullptr);
  // Loading the same name again gives the same object, not a second build, so users share one
  // template and must instantiate it to get their own.
  EXPECT_EQ(engine.GetResources().Load("Counter"), templ);
  engine.RunFrames(2);
  EXPECT_EQ(updates, 0);
  engine.GetScene().Instantiate(*templ);
  engine.RunFrames(2);
  // One copy over two frames; the template would have added two more.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(engine.GetResources().Load("Missing"), nullptr);
}

TEST(Destroy, CallbacksStopAtOnceAndMemoryGoesAtFrameEnd) {
  Engine engine;
  Scene& scene = engine.GetScene();
  int updates = 0, destroyed = 0, disabled = 0;
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", &parent->GetTransform());
  for (GameObject* o : {parent, child}) {
    auto* c = o->AddComponent<Counter>();
    c->updates = &updates;
    c->destroyed = &destroyed;
    c->disabled = &disabled;
  }
  GameObject* keeper = scene.CreateObject("keeper");
  keeper->AddComponent<Counter>()->updates = &updates;
  engine.RunFrames(1);
  // Three counters, on parent, child and keeper, over one frame.
  ASSERT_EQ(updates, 3);

  scene.Destroy(parent);
  // Destroying the parent disables the child's component too, and does so inside the call;
  // OnDestroy has not run for either yet.
  EXPECT_EQ(disabled, 2);
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(child->IsDestroyPending());
  EXPECT_EQ(scene.Find("parent"), nullptr);
  // Objects waiting to be freed still count, although Find no longer returns them.
  EXPECT_EQ(scene.GetObjectCount(), 3u);
  scene.Destroy(parent);  // a second call is harmless

  engine.RunFrames(1);
  EXPECT_EQ(updates, 4);  // only the keeper ran
  // Once each for parent and child, even though the parent was passed to Destroy twice.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(scene.GetObjectCount(), 1u);
}

TEST(Destroy, DestroyDuringUpdateWalkSkipsTheRest) {
  Engine engine;
  Scene& scene = engine.GetScene();
  int updates = 0;
  GameObject* victim = nullptr;
  class Killer : public Component {
   public:
    // Points to the test's variable and not to the object, because the victim is created only
    // after the killer. The address is read when Update runs.
    GameObject** target = nullptr;
   protected:
    void Update() override { GetScene().Destroy(*target); }
  };
  // Created first so that its Update comes before the victim's in the same walk; the other way
  // round the victim would have been updated once.
  GameObject* killer = scene.CreateObject("killer");
  killer->AddComponent<Killer>()->target = &victim;
  victim = scene.CreateObject("victim");
  victim->AddComponent<Counter>()->updates = &updates;
  // One frame only: `victim` keeps its old address after the object is freed, and another Update
  // would pass that to Destroy.
  engine.RunFrames(1);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(scene.GetObjectCount(), 1u);
}

TEST(Destroy, DestroyListenersSeeEveryFreedObject) {
  Engine engine;
  Scene& scene = engine.GetScene();
  std::vector<std::string> freed;
  scene.AddDestroyListener([&](GameObject& o) { freed.push_back(o.GetName()); });
  GameObject* a = scene.CreateObject("a");
  scene.CreateObject("b", &a->GetTransform());
  scene.Destroy(a);
  EXPECT_TRUE(freed.empty());
  engine.RunFrames(1);
  // The parent is reported before its child, and the listener can still read the name of each
  // object.
  EXPECT_EQ(freed, (std::vector<std::string>{"a", "b"}));
}

TEST(Destroy, SingleComponentLeavesItsObject) {
  Engine engine;
  Scene& scene = engine.GetScene();
  int updates = 0, destroyed = 0;
  GameObject* o = scene.CreateObject("o");
  auto* c = o->AddComponent<Counter>();
  c->updates = &updates;
  c->destroyed = &destroyed;
  // Destroying a component follows the same two phases as an object: lookup misses it at once, and
  // OnDestroy comes with the next frame.
  scene.Destroy(c);
  EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
  engine.RunFrames(1);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(o->GetAllComponents().empty());
}

TEST(Destroy, UnloadAllKeepsKeepAliveRoots) {
  Engine engine;
  Scene& scene = engine.GetScene();
  scene.CreateObject("level");
  scene.CreateObject("music")->SetKeepAlive(true);
  scene.UnloadAll();
  engine.RunFrames(1);
  EXPECT_EQ(scene.Find("level"), nullptr);
  EXPECT_NE(scene.Find("music"), nullptr);
}

}  // namespace
}  // namespace mb
