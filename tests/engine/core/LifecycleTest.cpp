/*
 * Pins the order in which components receive their lifecycle hooks, by comparing a journal of hook
 * calls with an exact expected list. A test builds an Engine, hangs Recorder components on scene
 * objects, then switches objects, moves them or runs frames of a chosen length. The journal is
 * cleared between steps, so a comparison shows just what the last step caused. Callbacks on the
 * Recorder let a test change the scene from inside a hook, while the engine is still working
 * through its own walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace mb {
namespace {

// Records every lifecycle call as "name:Hook" into a shared journal.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  // Each callback runs after its hook has been noted, so hooks it sets off appear later in the
  // journal than the hook that caused them. An empty callback is skipped.
  std::function<void()> onEnable, onAwake, onUpdate, onDisable;

 protected:
  void Awake() override { Note("Awake"); if (onAwake) onAwake(); }
  void OnEnable() override { Note("OnEnable"); if (onEnable) onEnable(); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(); }
  void OnDisable() override { Note("OnDisable"); if (onDisable) onDisable(); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(name_ + ":" + hook); }
  std::vector<std::string>* journal_;
  std::string name_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, FirstFrameRunsAwakeEnableStartFixedUpdateInOrder) {
  Engine engine;
  Journal j;
  GameObject* o = engine.GetScene().CreateObject("a");
  o->AddComponent<Recorder>(&j, "a");
  // Adding to an active object runs both hooks inside AddComponent, before any frame; Start waits
  // for the next frame.
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
  j.clear();
  engine.Frame(0.02);  // exactly one physics step is due
  EXPECT_EQ(j, (Journal{"a:Start", "a:FixedUpdate", "a:Update"}));
  j.clear();
  engine.Frame(0.01);  // no step due
  EXPECT_EQ(j, (Journal{"a:Update"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivatedAndEnableRepeats) {
  Engine engine;
  Journal j;
  GameObject* parent = engine.GetScene().CreateObject("p");
  GameObject* child = engine.GetScene().CreateObject("c", &parent->GetTransform());
  // The parent goes off before the component is added, so the child is inactive through its parent
  // alone and AddComponent wakes nothing.
  parent->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->IsActiveInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
  j.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake is missing from this second round: it runs once in a component's life, while the enable
  // pair repeats.
  EXPECT_EQ(j, (Journal{"c:OnDisable", "c:OnEnable"}));
}

TEST(Lifecycle, ChildInactiveItselfStaysAsleepWhenParentActivates) {
  Engine engine;
  Journal j;
  GameObject* parent = engine.GetScene().CreateObject("p");
  GameObject* child = engine.GetScene().CreateObject("c", &parent->GetTransform());
  child->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
  Engine engine;
  Journal j;
  GameObject* o = engine.GetScene().CreateObject("a");
  // With the object off, the component can be disabled before it wakes. On an active object
  // AddComponent would already have run OnEnable.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>(&j, "a");
  r->SetEnabled(false);
  o->SetActive(true);
  engine.Frame(0.02);
  EXPECT_EQ(j, (Journal{"a:Awake"}));
  r->SetEnabled(true);
  engine.Frame(0.01);
  // The earlier frame used up the due physics step and 0.01 is too short for another, so no
  // FixedUpdate comes between Start and Update.
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST(Lifecycle, DeactivatingAnotherObjectInsideOnEnableSettles) {
  Engine engine;
  Journal j;
  Scene& scene = engine.GetScene();
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", &root->GetTransform());
  GameObject* b = scene.CreateObject("b", &root->GetTransform());
  // Both children are set up while the root is off, so one later SetActive walks over a and then
  // b.
  root->SetActive(false);
  auto* ra = a->AddComponent<Recorder>(&j, "a");
  b->AddComponent<Recorder>(&j, "b");
  ra->onEnable = [b] { b->SetActive(false); };
  root->SetActive(true);
  // b never wakes: a's OnEnable switched it off before the walk reached it.
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
  EXPECT_FALSE(b->IsActiveInHierarchy());
}

TEST(Lifecycle, SelfDeactivationInsideOnEnableDisablesAgain) {
  Engine engine;
  Journal j;
  GameObject* o = engine.GetScene().CreateObject("a");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>(&j, "a");
  r->onEnable = [o] { o->SetActive(false); };
  o->SetActive(true);
  // The nested SetActive(false) takes effect within OnEnable, and OnDisable still pairs with the
  // OnEnable already noted.
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  EXPECT_FALSE(r->IsActiveAndEnabled());
  engine.Frame(0.02);
  EXPECT_EQ(j.size(), 3u);  // no Start, no updates
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Engine engine;
  Journal j;
  GameObject* o = engine.GetScene().CreateObject("a");
  auto* r = o->AddComponent<Recorder>(&j, "a");
  j.clear();
  bool added = false;
  r->onUpdate = [&] {
    // The callback runs again in the second frame; without the flag it would add another "late"
    // each time.
    if (added) return;
    added = true;
    o->AddComponent<Recorder>(&j, "late");
  };
  engine.Frame(0.005);
  EXPECT_EQ(j, (Journal{"a:Start", "a:Update", "late:Awake", "late:OnEnable"}));
  j.clear();
  engine.Frame(0.005);
  // The waiting Start runs ahead of the whole Update pass, so late:Start precedes even a:Update.
  EXPECT_EQ(j, (Journal{"late:Start", "a:Update", "late:Update"}));
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
  Engine engine;
  Journal j;
  Scene& scene = engine.GetScene();
  GameObject* hidden = scene.CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* o = scene.CreateObject("o");
  o->AddComponent<Recorder>(&j, "o");
  j.clear();
  o->GetTransform().SetParent(&hidden->GetTransform());
  EXPECT_EQ(j, (Journal{"o:OnDisable"}));
  o->GetTransform().SetParent(nullptr);
  // The object's own switch was never touched, so leaving the hidden parent enables it again,
  // without a second Awake.
  EXPECT_EQ(j, (Journal{"o:OnDisable", "o:OnEnable"}));
}

}  // namespace
}  // namespace mb
