/*
 * Checks when trigger enter, stay and exit calls reach the objects on both sides of an overlap.
 * Each test builds a small physics scene, adds spies that write one line per call into a shared
 * event log, advances the simulation by whole steps and counts the lines. A line names the call,
 * then the object that received it, then the other collider. Many tests change something, clear
 * the log and step again, so that what they count comes from after the change. Later tests let the
 * callbacks themselves alter the scene, or let the bead fall asleep first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

// Keeps log order. A search that may match at position 0 alone makes this a starts-with test, so a
// prefix found later in a line does not count.
std::vector<std::string> Only(const EventLog& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

/// A compartment-like trigger box from y = 0 to y = 1 with a spy, gravity off, and a bead
/// with spies on its body object resting in the middle.
struct ZoneScene {
  PhysicsScene s{{0, 0, 0}};
  EventLog log;
  // The box is centred at y = 0.5 with height 1, and spans -2 to 2 in x and z. The cases below
  // take their distances from these faces.
  GameObject* zone = s.Box("zone", {0, 0.5f, 0}, {4, 1, 4}, nullptr, true);
  GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
  ZoneScene() {
    zone->AddComponent<Spy>(log);
    bead->AddComponent<Spy>(log);
  }
};

// The zone spans y = -0.5 to 0.5 and the bead has radius 0.5, so falling from y = 2 it overlaps
// between y = 1 and y = -1. The bead's collider sits on a child object, which is why the zone
// hears of "bead/shape" while the spy on the body object still gets its own calls naming the zone.
TEST(TriggerTest, FallingBeadEntersStaysAndLeavesInOrderWithTheRightColliders) {
  PhysicsScene s({0, -10, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0, 0}, {4, 1, 4}, nullptr, true);
  zone->AddComponent<Spy>(log);
  GameObject* bead = s.Bead("bead", {0, 2, 0});
  bead->AddComponent<Spy>(log);
  s.Steps(100);
  const std::vector<std::string> zoneLines = Only(log, "enter zone");
  ASSERT_EQ(log.Count("enter zone bead/shape"), 1);
  ASSERT_EQ(log.Count("enter bead zone"), 1);
  ASSERT_EQ(log.Count("exit zone bead/shape"), 1);
  ASSERT_EQ(log.Count("exit bead zone"), 1);
  const int stays = log.Count("stay zone bead/shape");
  EXPECT_GT(stays, 3);
  EXPECT_EQ(log.Count("stay bead zone"), stays);
  // The zone's own view: enter, then only stays, then exit.
  std::vector<std::string> zoneView;
  for (const std::string& line : log.lines) {
    // The leading space makes "zone" the receiver: "enter bead zone" does not match, since nothing
    // follows its "zone".
    if (line.find(" zone bead") != std::string::npos) zoneView.push_back(line);
  }
  // One enter and one exit frame the stays, hence the 2.
  ASSERT_EQ(zoneView.size(), static_cast<std::size_t>(stays + 2));
  EXPECT_EQ(zoneView.front(), "enter zone bead/shape");
  EXPECT_EQ(zoneView.back(), "exit zone bead/shape");
  // Starts at 1 and stops before the last element to skip the enter and the exit. Writing i + 1 <
  // size() also avoids subtracting from an unsigned size.
  for (std::size_t i = 1; i + 1 < zoneView.size(); ++i) EXPECT_EQ(zoneView[i], "stay zone bead/shape");
  EXPECT_EQ(PhysicsScene::ShapeOf(bead).GetAttachedRigidbody(), &PhysicsScene::Body(bead));
}

// A position that puts a bead of radius 0.5 outside the zone. At y = 1.6 its lowest point is 1.1,
// just over the top at 1; at x = 2.6 its nearest point is 2.1, just past the side at 2.
struct MoveCase {
  const char* name;
  Vec3 to;
};

class LeaveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(LeaveTest, BeadMovedOutLeavesWithinOneStep) {
  ZoneScene z;
  z.s.Steps(3);
  ASSERT_EQ(z.log.Count("enter zone bead/shape"), 1);
  z.bead->GetTransform().SetPosition(GetParam().to);
  // Cleared after the move, so the counts below cover the single step that follows. That step must
  // report the exit and no further stay.
  z.log.Clear();
  z.s.Steps(1);
  EXPECT_EQ(z.log.Count("exit zone bead/shape"), 1);
  EXPECT_EQ(z.log.Count("stay zone bead/shape"), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, LeaveTest,
                         testing::Values(MoveCase{"lifted_just_above_top", {0, 1.6f, 0}},
                                         MoveCase{"just_beside", {2.6f, 0.5f, 0}},
                                         MoveCase{"far_away", {100, 0.5f, 0}}),
                         [](const testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST(TriggerTest, BeadStillTouchingTheTopStaysInside) {
  ZoneScene z;
  z.s.Steps(2);
  // The bead's lowest point is now 1.45 - 0.5 = 0.95, which is 0.05 below the zone's top, so the
  // overlap goes on although the centre is outside.
  z.bead->GetTransform().SetPosition({0, 1.45f, 0});
  z.log.Clear();
  z.s.Steps(1);
  EXPECT_EQ(z.log.Count("stay zone bead/shape"), 1);
}

TEST(TriggerTest, HeldBeadLiftedByItsParentLeavesWithinOneStep) {
  ZoneScene z;
  GameObject* tube = z.s.Object("tube", {0, 0, 0});
  PhysicsScene::Body(z.bead).SetIsKinematic(true);
  // The tube stands at the origin, so the bead's local and world positions agree when it is
  // attached.
  z.bead->GetTransform().SetParent(&tube->GetTransform());
  z.s.Steps(3);
  // Moves only the parent. The bead rides up to y = 0.5 + 1.1 = 1.6, with its lowest point at 1.1,
  // above the zone. Physics has to notice this although the bead's own transform was not set.
  tube->GetTransform().SetPosition({0, 1.1f, 0});
  z.log.Clear();
  z.s.Steps(1);
  EXPECT_EQ(z.log.Count("exit zone bead/shape"), 1);
}

// One way to take a bead out of trigger detection and bring it back; on = false takes it out.
struct ToggleCase {
  const char* name;
  std::function<void(GameObject* bead, bool on)> toggle;
};

class DropOutTest : public testing::TestWithParam<ToggleCase> {};

// Dropping out ends the pair silently: no exit is sent while the bead is off. Because the pair is
// forgotten, the first step after switching back reports an enter, and a stay comes only one step
// later.
TEST_P(DropOutTest, NoLeaveWhenOffAndAFreshEnterWhenBackOn) {
  ZoneScene z;
  z.s.Steps(3);
  GetParam().toggle(z.bead, false);
  z.log.Clear();
  z.s.Steps(5);
  // The message after << is evaluated only when the check fails, and then the log has a first line
  // to show.
  EXPECT_TRUE(z.log.lines.empty()) << z.log.lines.front();
  GetParam().toggle(z.bead, true);
  z.s.Steps(1);
  EXPECT_EQ(z.log.Count("enter zone bead/shape"), 1);
  EXPECT_EQ(z.log.Count("enter bead zone"), 1);
  EXPECT_EQ(z.log.Count("stay zone bead/shape"), 0);
  z.s.Steps(1);
  EXPECT_EQ(z.log.Count("stay zone bead/shape"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, DropOutTest,
    testing::Values(ToggleCase{"collider_enabled", [](GameObject* b, bool on) { PhysicsScene::ShapeOf(b).SetEnabled(on); }},
                    ToggleCase{"bead_active", [](GameObject* b, bool on) { b->SetActive(on); }},
                    ToggleCase{"shape_object_active",
                               [](GameObject* b, bool on) { PhysicsScene::ShapeOf(b).GetGameObject().SetActive(on); }},
                    ToggleCase{"trigger_kind", [](GameObject* b, bool on) { PhysicsScene::ShapeOf(b).SetIsTrigger(!on); }}),
    [](const testing::TestParamInfo<ToggleCase>& param) { return std::string(param.param.name); });

TEST(TriggerTest, DestroyedBeadGetsNoCallAtAll) {
  ZoneScene z;
  z.s.Steps(3);
  z.s.GetScene().Destroy(z.bead);
  z.log.Clear();
  z.s.Steps(5);
  EXPECT_TRUE(z.log.lines.empty());
  // Silence alone could hide a leftover entry, so the engine's own count of trigger pairs must be
  // back at zero too.
  EXPECT_EQ(z.s.GetPhysics().GetCounts().triggerPairs, 0);
}

TEST(TriggerTest, DisabledTriggerDropsItsPairsAndEntersAnewWhenBack) {
  ZoneScene z;
  z.s.Steps(3);
  // Here the trigger's side is switched off, not the bead's; the pair must be dropped and entered
  // anew in the same way.
  z.zone->GetComponent<BoxCollider>()->SetEnabled(false);
  z.log.Clear();
  z.s.Steps(3);
  EXPECT_TRUE(z.log.lines.empty());
  z.zone->GetComponent<BoxCollider>()->SetEnabled(true);
  z.s.Steps(1);
  EXPECT_EQ(z.log.Count("enter zone bead/shape"), 1);
}

// Enter and exit are counted per body, not per collider. The left sphere comes in at about i = 37
// and the right one goes out at about i = 44, so the body always has a part inside between its
// first contact and its last. Neither of those two changes may be reported.
TEST(TriggerTest, BodyWithTwoCollidersEntersOnItsFirstAndLeavesOnItsLast) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0, 0}, {2, 2, 2}, nullptr, true);
  zone->AddComponent<Spy>(log);
  GameObject* pair = s.Object("pair", {-4, 0, 0});
  pair->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* part = s.Object(x < 0 ? "left" : "right", {-4 + x, 0, 0}, &pair->GetTransform());
    part->AddComponent<SphereCollider>(0.4f);
  }
  // Slide the pair along x through the zone.
  std::vector<int> enters, exits;
  for (int i = 0; i <= 80; ++i) {
    pair->GetTransform().SetPosition({-4 + 0.1f * static_cast<float>(i), 0, 0});
    // Cleared on each pass, so a line found below belongs to step i.
    log.Clear();
    s.Steps(1);
    if (log.Count("enter zone right") + log.Count("enter zone left") > 0) enters.push_back(i);
    if (log.Count("exit zone right") + log.Count("exit zone left") > 0) exits.push_back(i);
  }
  ASSERT_EQ(enters.size(), 1u);
  ASSERT_EQ(exits.size(), 1u);
  // First contact: the right sphere (x + 1 + 0.4 > -1) at i = 17; last: the left one leaves
  // when x - 1 - 0.4 >= 1, at i = 64.
  EXPECT_NEAR(enters[0], 17, 1);
  EXPECT_NEAR(exits[0], 64, 1);
}

TEST(TriggerTest, CapsuleTriggerOnAMovingKinematicTubeCollectsBeads) {
  PhysicsScene s;
  EventLog log;
  s.Box("floor", {0, -0.5f, 0}, {30, 1, 30});
  GameObject* tube = s.Object("tube", {-10, 2, 0});
  tube->AddComponent<Rigidbody>()->SetIsKinematic(true);
  tube->AddComponent<CapsuleCollider>(0.8f, 3.0f)->SetIsTrigger(true);  // bottom at y = 0.5
  tube->AddComponent<Spy>(log);
  for (int i = 0; i < 5; ++i) s.Bead("b" + std::to_string(i), {-4.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
  s.Steps(10);
  EXPECT_TRUE(log.lines.empty());
  // The tube's lower cap is centred at y = 2 - 1.5 + 0.8 = 1.3, which is 0.8 above the bead
  // centres. With radii 0.8 + 0.5 = 1.3 it overlaps a bead within about 1.02 in x, roughly ten
  // steps of 0.2. It ends at x = 9.8, well past the last bead at 4.
  for (int i = 0; i < 100; ++i) {
    tube->GetTransform().SetPosition({-10 + 0.2f * static_cast<float>(i), 2, 0});
    s.Steps(1);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(log.Count("enter tube b" + std::to_string(i) + "/shape"), 1) << i;
    EXPECT_EQ(log.Count("exit tube b" + std::to_string(i) + "/shape"), 1) << i;
  }
  EXPECT_EQ(log.Count("enter tube floor"), 0);
  // Lowers the tube so that its bottom is at y = -0.5, below the floor's top at 0.
  tube->GetTransform().SetPosition({10, 1, 0});
  s.Steps(1);
  EXPECT_EQ(log.Count("enter tube floor"), 1);  // a body's trigger sees static colliders too
}

/// Does something to the other collider's bead when it enters.
class Meddler : public Component {
 public:
  explicit Meddler(std::function<void(Collider&)> act) : act_(std::move(act)) {}
  void OnTriggerEnter(Collider& other) override { act_(other); }
  // Acts on stay as well, so an action can hit the same bead again on later steps and must cope
  // with that.
  void OnTriggerStay(Collider& other) override { act_(other); }

 private:
  std::function<void(Collider&)> act_;
};

struct MeddleCase {
  const char* name;
  std::function<void(PhysicsScene&, Collider&)> act;
  int pairsAfter;  ///< trigger pairs left at the end; -1: not checked
};

class CallbackSafetyTest : public testing::TestWithParam<MeddleCase> {};

TEST_P(CallbackSafetyTest, CallbacksMayChangeTheSceneWhileEventsAreDelivered) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0, 0}, {10, 2, 10}, nullptr, true);
  zone->AddComponent<Meddler>([&](Collider& other) { GetParam().act(s, other); });
  zone->AddComponent<Spy>(log);
  // Eight beads at x = -3.5 to 3.5 lie inside the zone, which reaches from -5 to 5. Several events
  // are therefore due in the same step while a callback alters the scene.
  for (int i = 0; i < 8; ++i) {
    GameObject* bead = s.Bead("b" + std::to_string(i), {-3.5f + static_cast<float>(i), 0, 0});
    bead->AddComponent<Spy>(log);
  }
  s.Steps(10);
  // Zero is allowed, because the meddler was added before the spy and may remove the bead first.
  // Two would mean that a pair was entered twice.
  for (int i = 0; i < 8; ++i) EXPECT_LE(log.Count("enter zone b" + std::to_string(i) + "/shape"), 1);
  if (GetParam().pairsAfter >= 0) {
    EXPECT_EQ(s.GetPhysics().GetCounts().triggerPairs, GetParam().pairsAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CallbackSafetyTest,
    testing::Values(
        MeddleCase{"destroy", [](PhysicsScene& s, Collider& c) {
                     // Destroys the body's object, the parent of the collider's own object.
                     if (Rigidbody* rb = c.GetAttachedRigidbody()) s.GetScene().Destroy(&rb->GetGameObject());
                   }, 0},
        MeddleCase{"disable", [](PhysicsScene&, Collider& c) { c.SetEnabled(false); }, 0},
        MeddleCase{"deactivate_body", [](PhysicsScene&, Collider& c) {
                     if (Rigidbody* rb = c.GetAttachedRigidbody()) rb->GetGameObject().SetActive(false);
                   }, 0},
        MeddleCase{"relayer", [](PhysicsScene& s, Collider& c) {
                     s.GetPhysics().SetLayerCollision(0, 5, false);
                     c.GetGameObject().SetLayer(5);
                   }, 0},
        MeddleCase{"grab", [](PhysicsScene& s, Collider& c) {
                     Rigidbody* rb = c.GetAttachedRigidbody();
                     // Stay calls repeat, so the kinematic flag marks beads already held. Without
                     // this return another holder would be made on each call.
                     if (!rb || rb->IsKinematic()) return;
                     rb->SetIsKinematic(true);
                     GameObject* holder = s.Object("holder", {0, 5, 0});
                     rb->GetTransform().SetParent(&holder->GetTransform());
                   }, 8},
        MeddleCase{"spawn_and_destroy_self", [](PhysicsScene& s, Collider& c) {
                     // The new bead appears inside the zone during delivery and can become a pair
                     // itself, so no fixed pair count is expected.
                     s.Bead("spawned", {0, 0, 0});
                     s.GetScene().Destroy(&c.GetGameObject());
                   }, -1}),
    [](const testing::TestParamInfo<MeddleCase>& param) { return std::string(param.param.name); });

TEST(TriggerTest, DestroyingInACallbackStopsTheDestroyedBeadsCalls) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0, 0}, {4, 2, 4}, nullptr, true);
  zone->AddComponent<Meddler>([&](Collider& other) {
    if (Rigidbody* rb = other.GetAttachedRigidbody()) s.GetScene().Destroy(&rb->GetGameObject());
  });
  zone->AddComponent<Spy>(log);  // after the meddler: sees nothing of a destroyed bead
  GameObject* bead = s.Bead("bead", {0, 0, 0});
  bead->AddComponent<Spy>(log);
  s.Steps(5);
  // The bead's spy must stay silent too, so the destroyed bead does not even get its own enter
  // call.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace mb::test

namespace mb::test {
namespace {

// A sleeping bead's overlap is reused while its trigger stands still; a trigger that moves,
// shrinks or stops colliding with the bead's layer must still see it leave.
TEST(TriggerTest, ASleepingBeadLeavesATriggerThatMovesShrinksOrStopsColliding) {
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&, GameObject* zone)> change;
    bool beadSleepsOn;  ///< a layer change wakes the bead; the others leave it asleep
  };
  const Case cases[] = {
      // Both leave the boxes touching (the bead stays a candidate), only the exact test differs.
      {"moved", [](PhysicsScene&, GameObject* zone) { zone->GetTransform().SetPosition({1.4f, 0.5f, 1.4f}); }, true},
      {"shrunk", [](PhysicsScene&, GameObject* zone) { zone->GetComponent<BoxCollider>()->SetSize({1.6f, 1, 1.6f}); }, true},
      {"layer off", [](PhysicsScene& s, GameObject*) { s.GetPhysics().SetLayerCollision(0, 0, false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    EventLog log;
    // The zone's corner reaches 0.28 into the bead's side of the diagonal; moved or shrunk,
    // its corner is 0.57 from the bead's centre, out of the bead of radius 0.5.
    GameObject* zone = s.Box("zone", {1.2f, 0.5f, 1.2f}, {2, 1, 2}, nullptr, true);
    zone->AddComponent<Spy>(log);
    GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
    s.Steps(300);
    // Makes sure the change below meets a sleeping bead; an awake one would not exercise the
    // reused overlap.
    ASSERT_TRUE(PhysicsScene::Body(bead).IsSleeping());
    ASSERT_EQ(log.Count("enter zone bead/shape"), 1);
    ASSERT_EQ(log.Count("exit zone bead/shape"), 0);
    c.change(s, zone);
    s.Steps(2);
    EXPECT_EQ(log.Count("exit zone bead/shape"), 1);
    EXPECT_EQ(PhysicsScene::Body(bead).IsSleeping(), c.beadSleepsOn);
  }
}

}  // namespace
}  // namespace mb::test
