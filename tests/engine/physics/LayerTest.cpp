/*
 * Checks which colliders may touch, by layer, and which components hear of it. Tests set layers on
 * objects and switch pairs off with SetLayerCollision, step the scene, then read either heights (a
 * bead below the floor has passed through) or the lines a Spy wrote to the EventLog. Some change
 * layers in mid-run, since the change has to reach contacts that already exist.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

constexpr int kFloor = 10;
constexpr int kGhost = 8;
constexpr int kSolid = 9;

// s has to be declared before floor, whose initialiser uses it. Only the ghost and floor pair is
// switched off, so beads on other layers still land.
struct FloorScene {
  PhysicsScene s;
  EventLog log;
  GameObject* floor = s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  FloorScene() {
    floor->SetLayer(kFloor);
    s.GetPhysics().SetLayerCollision(kGhost, kFloor, false);
  }
};

TEST(LayerTest, SeparatedLayersPassThroughWhileOthersCollide) {
  FloorScene f;
  GameObject* ghost = f.s.Bead("ghost", {-2, 3, 0});
  GameObject* solid = f.s.Bead("solid", {2, 3, 0});
  SetLayerAll(ghost, kGhost);
  SetLayerAll(solid, kSolid);
  f.s.Steps(60);
  EXPECT_LT(ghost->GetTransform().GetPosition().y, -5.0f);
  EXPECT_NEAR(solid->GetTransform().GetPosition().y, 0.5f, 0.03f);
}

TEST(LayerTest, TheColliderObjectsLayerCounts) {
  FloorScene f;
  GameObject* bead = f.s.Bead("bead", {0, 3, 0});
  bead->SetLayer(kGhost);  // the body's object only: its collider stays on layer 0
  f.s.Steps(60);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 0.5f, 0.03f);
}

TEST(LayerTest, LayerChangeOfARestingBeadTakesEffectAtOnce) {
  FloorScene f;
  GameObject* bead = f.s.Bead("bead", {0, 0.5f, 0});
  f.s.Steps(300);
  // Sleep is the hard case: the layer change has to wake the bead and end its contact, or it would
  // stay on the floor.
  ASSERT_TRUE(PhysicsScene::Body(bead).IsSleeping());
  SetLayerAll(bead, kGhost);
  f.s.Steps(5);
  EXPECT_LT(bead->GetTransform().GetPosition().y, 0.0f);
}

TEST(LayerTest, MatrixChangeTakesEffectAtOnce) {
  FloorScene f;
  GameObject* bead = f.s.Bead("bead", {0, 0.5f, 0});
  SetLayerAll(bead, kSolid);
  f.s.Steps(20);
  f.s.GetPhysics().SetLayerCollision(kSolid, kFloor, false);
  f.s.Steps(5);
  EXPECT_LT(bead->GetTransform().GetPosition().y, 0.0f);
}

TEST(LayerTest, LayersFilterTriggersAndALayerChangeLeavesInOneStep) {
  PhysicsScene s({0, 0, 0});
  EventLog log;
  GameObject* zone = s.Box("zone", {0, 0, 0}, {4, 4, 4}, nullptr, true);
  zone->SetLayer(kFloor);
  zone->AddComponent<Spy>(log);
  s.GetPhysics().SetLayerCollision(kGhost, kFloor, false);
  GameObject* ghost = s.Bead("ghost", {-1, 0, 0});
  GameObject* solid = s.Bead("solid", {1, 0, 0});
  SetLayerAll(ghost, kGhost);
  // Both beads start inside the zone and there is no gravity to move them, so the layer alone
  // decides which one enters.
  s.Steps(3);
  EXPECT_EQ(log.Count("enter zone ghost/shape"), 0);
  EXPECT_EQ(log.Count("enter zone solid/shape"), 1);
  SetLayerAll(solid, kGhost);
  // Cleared after the layer change, so the exit counted below is one reported by the next step,
  // with the bead still inside the zone.
  log.Clear();
  s.Steps(1);
  EXPECT_EQ(log.Count("exit zone solid/shape"), 1);
}

TEST(ContactTest, CollisionEnterReachesBothSidesOnceWhenABeadLands) {
  PhysicsScene s;
  EventLog log;
  GameObject* floor = s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  floor->AddComponent<Spy>(log);
  GameObject* bead = s.Bead("bead", {0, 3, 0});
  bead->AddComponent<Spy>(log);
  s.Steps(8);  // 0.5 above the floor, falling 0.35 a step
  EXPECT_TRUE(log.lines.empty());  // no early report from CCD's predictive contacts
  s.Steps(60);
  EXPECT_EQ(log.Count("hit floor bead/shape"), 1);
  EXPECT_EQ(log.Count("hit bead floor"), 1);
  // One line for each side and no more: neither a bounce nor the resting contact counts as another
  // enter.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ContactTest, CompoundBodyReportsTheColliderThatTouched) {
  PhysicsScene s;
  EventLog log;
  GameObject* floor = s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  floor->AddComponent<Spy>(log);
  GameObject* stick = s.Object("stick", {0, 2, 0});
  stick->AddComponent<Rigidbody>();
  GameObject* low = s.Object("low", {0, 1, 0}, &stick->GetTransform());
  low->AddComponent<SphereCollider>(0.5f);
  GameObject* high = s.Object("high", {0, 4, 0}, &stick->GetTransform());
  high->AddComponent<SphereCollider>(0.5f);
  // The low sphere starts 0.5 above the floor and the high one 3.5, so eight steps bring only the
  // low one down to it.
  s.Steps(8);
  EXPECT_GE(log.Count("hit floor low"), 1);
  EXPECT_EQ(log.Count("hit floor high"), 0);
}

}  // namespace
}  // namespace mb::test
