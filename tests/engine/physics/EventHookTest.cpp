// Physics events pass by components whose type leaves the event's hook alone; a component
// that has it gets every event, however few hooks it has, whichever access it gives them,
// and however late it joined or was enabled.

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

/// Has none of the hooks.
class Idle : public Component {};

/// Only the stays, behind protected access (as the game's tube has its hooks).
class StaysOnly : public Component {
 public:
  explicit StaysOnly(EventLog& log) : log_(&log) {}

 protected:
  void OnTriggerStay(Collider& other) override {
    log_->lines.push_back("stay " + GetGameObject().GetName() + " " + other.GetGameObject().GetName());
  }

 private:
  EventLog* log_;
};

class EntersOnly : public Component {
 public:
  explicit EntersOnly(EventLog& log) : log_(&log) {}

 private:
  void OnTriggerEnter(Collider& other) override {
    log_->lines.push_back("enter " + GetGameObject().GetName() + " " + other.GetGameObject().GetName());
  }
  EventLog* log_;
};

class HitsOnly : public Component {
 public:
  explicit HitsOnly(EventLog& log) : log_(&log) {}
  void OnCollisionEnter(Collider& other) override {
    log_->lines.push_back("hit " + GetGameObject().GetName() + " " + other.GetGameObject().GetName());
  }

 private:
  EventLog* log_;
};

TEST(EventHookTest, AComponentWithOneHookAmongIdleOnesGetsEveryEventOfIt) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0.5f, 0}, {4, 1, 4}, nullptr, true);
  zone->AddComponent<Idle>();
  zone->AddComponent<StaysOnly>(log);
  GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
  bead->AddComponent<Idle>();
  bead->AddComponent<EntersOnly>(log);
  bead->AddComponent<StaysOnly>(log);
  s.Steps(5);
  EXPECT_EQ(log.Count("enter bead zone"), 1);
  EXPECT_EQ(log.Count("stay zone bead/shape"), 4);
  EXPECT_EQ(log.Count("stay bead zone"), 4);
  EXPECT_EQ(log.lines.size(), 9u);
}

TEST(EventHookTest, ComponentsAddedOrEnabledAfterTheOthersWereFoundIdleGetTheEventsToo) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0.5f, 0}, {4, 1, 4}, nullptr, true);
  zone->AddComponent<Idle>();
  auto* disabled = zone->AddComponent<StaysOnly>(log);
  disabled->SetEnabled(false);
  GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
  bead->AddComponent<Idle>();
  s.Steps(4);
  ASSERT_TRUE(log.lines.empty());
  disabled->SetEnabled(true);
  bead->AddComponent<StaysOnly>(log);
  zone->AddComponent<Spy>(log);
  s.Steps(2);
  EXPECT_EQ(log.Count("stay zone bead/shape"), 4);  // the enabled one and the spy
  EXPECT_EQ(log.Count("stay bead zone"), 2);
}

/// At its first stay, gives `target` a component that listens to stays.
class GivesStays : public Component {
 public:
  GivesStays(EventLog& log, GameObject& target) : log_(&log), target_(&target) {}
  void OnTriggerStay(Collider&) override {
    if (!given_) target_->AddComponent<StaysOnly>(*log_);
    given_ = true;
  }

 private:
  EventLog* log_;
  GameObject* target_;
  bool given_ = false;
};

TEST(EventHookTest, AHookGivenByAnEarlierEventOfTheStepHearsTheLaterOnesOfTheSameStep) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* first = s.Box("first", {0, 0.5f, 0}, {4, 1, 4}, nullptr, true);  // its stays come first
  GameObject* second = s.Box("second", {20, 0.5f, 0}, {4, 1, 4}, nullptr, true);
  second->AddComponent<Idle>();
  GameObject* late = s.Bead("late", {20, 0.5f, 0});
  late->AddComponent<Idle>();
  s.Bead("early", {0, 0.5f, 0});
  s.Steps(3);  // stays of the second zone found no listener three times
  ASSERT_TRUE(log.lines.empty());
  first->AddComponent<GivesStays>(log, *late);
  s.Steps(1);
  EXPECT_EQ(log.Count("stay late second"), 1);
}

TEST(EventHookTest, OnlyTheComponentWithTheCollisionHookHearsTheHit) {
  PhysicsScene s;
  EventLog log;
  GameObject* floor = s.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  floor->AddComponent<Idle>();
  floor->AddComponent<HitsOnly>(log);
  GameObject* bead = s.Bead("bead", {0, 1, 0});
  bead->AddComponent<Idle>();
  bead->AddComponent<HitsOnly>(log);
  s.Steps(30);
  EXPECT_EQ(log.Count("hit floor bead/shape"), 1);
  EXPECT_EQ(log.Count("hit bead floor"), 1);
}

}  // namespace
}  // namespace mb::test
