/*
 * Steps small physics scenes and compares poses and velocities with hand-worked results. Each test
 * builds its own PhysicsScene, adds objects through it, advances fixed steps of 0.02 s with Steps,
 * then reads transforms or the Rigidbody. The floors are 1 thick and centred at y = -0.5, so their
 * top is y = 0 and a bead of radius 0.5 rests with its centre near 0.5. Work that has to happen
 * during stepping hangs on an EveryStep component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

TEST(BodyTest, SphereFallsUnderTheWorldGravityAndRestsOnABox) {
  PhysicsScene s({0, -100, 0});
  s.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* bead = s.Bead("bead", {0, 20, 0});
  s.Steps(10);
  // Semi-implicit Euler: after n steps of dt the fall is g dt^2 n (n + 1) / 2.
  const float fall = 100 * 0.02f * 0.02f * 10 * 11 / 2;
  // Ten steps fall 100 * 0.0004 * 55 = 2.2, so the bead is at 17.8; the continuous g t^2 / 2 would
  // give 2.0, far outside the tolerance.
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 20 - fall, 1e-3f);
  s.Steps(200);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 0.5f, 0.03f);
  EXPECT_NEAR(bead->GetTransform().GetPosition().x, 0.0f, 1e-3f);
}

TEST(BodyTest, DragSlowsAsOneOverOnePlusDragTimesDt) {
  PhysicsScene s({0, 0, 0});
  GameObject* bead = s.Bead("bead", {0, 0, 0});
  Rigidbody& body = PhysicsScene::Body(bead);
  body.SetDrag(5);
  body.SetAngularDrag(2);
  body.SetVelocity({10, 0, 0});
  body.SetAngularVelocity({0, 4, 0});
  s.Steps(1);
  // Drag 5 over a step of 0.02 divides the velocity by 1 + 5 * 0.02 = 1.1, and angular drag 2
  // divides the spin by 1.04. The 24 steps below make it 25 divisions.
  EXPECT_NEAR(body.GetVelocity().x, 10 / 1.1f, 1e-4f);
  s.Steps(24);
  EXPECT_NEAR(body.GetVelocity().x, 10 / std::pow(1.1f, 25.0f), 1e-4f);
  EXPECT_NEAR(body.GetAngularVelocity().y, 4 / std::pow(1.04f, 25.0f), 1e-4f);
}

TEST(BodyTest, ContinuousForceAddsForceOverMassTimesDt) {
  PhysicsScene s({0, 0, 0});
  GameObject* bead = s.Bead("bead", {0, 0, 0});
  Rigidbody& body = PhysicsScene::Body(bead);
  body.SetMass(2);
  bead->AddComponent<EveryStep>([&] { body.AddForce({10, 0, 0}); });
  s.Steps(10);
  EXPECT_NEAR(body.GetVelocity().x, 10 * 10 / 2.0f * 0.02f, 1e-4f);
  // VelocityChange leaves out mass and dt: the 3 arrives whole despite the mass of 2, and can be
  // read before another step.
  body.AddForce({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.GetVelocity().y, 3, 1e-5f);
}

TEST(BodyTest, SleepingBodyPulledByAForceMoves) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
  Rigidbody& body = PhysicsScene::Body(bead);
  s.Steps(300);
  ASSERT_TRUE(body.IsSleeping());
  const Vec3 start = bead->GetTransform().GetPosition();
  int pulls = 10;
  // The force comes during stepping, while the body sleeps, so it has to wake the body or the pull
  // would be lost.
  bead->AddComponent<EveryStep>([&] {
    if (pulls-- > 0) body.AddForce({500, 0, 0});
  });
  s.Steps(10);
  EXPECT_GT(bead->GetTransform().GetPosition().x - start.x, 0.5f);
}

TEST(BodyTest, SettingTheTransformMovesADynamicBody) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
  s.Steps(300);  // asleep by now
  // Only the transform is written, so the new pose has to reach the sleeping body and wake it, or
  // the bead would hang in the air.
  bead->GetTransform().SetPosition({5, 3, 0});
  s.Steps(1);
  EXPECT_NEAR(bead->GetTransform().GetPosition().x, 5, 1e-3f);
  EXPECT_GT(bead->GetTransform().GetPosition().y, 2.5f);
  s.Steps(100);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 0.5f, 0.03f);
}

TEST(BodyTest, KinematicBodyOnAMovingParentFollowsAndPushesWithItsVelocity) {
  PhysicsScene s({0, 0, 0});
  GameObject* tube = s.Object("tube", {0, 0, 0});
  tube->AddComponent<EveryStep>([tube] {
    tube->GetTransform().SetPosition(tube->GetTransform().GetPosition() + Vec3{5 * 0.02f, 0, 0});
  });
  GameObject* held = s.Bead("held", {0, 0, 0}, 0.5f, &tube->GetTransform());
  // held moves only through its parent. The tube advances 0.1 a step, so the velocity expected of
  // held is 0.1 / 0.02 = 5, although nothing sets it.
  PhysicsScene::Body(held).SetIsKinematic(true);
  held->GetTransform().SetLocalPosition({1, 0, 0});
  // With radii of 0.5 the gap between the beads is 1, which held closes in ten steps; the 20 steps
  // after that push free ahead.
  GameObject* free = s.Bead("free", {3, 0, 0});
  s.Steps(10);
  EXPECT_NEAR(PhysicsScene::Body(held).GetVelocity().x, 5, 1e-3f);
  s.Steps(20);
  const Vec3 tubeAt = tube->GetTransform().GetPosition();
  EXPECT_NEAR(held->GetTransform().GetPosition().x, tubeAt.x + 1, 1e-4f);
  EXPECT_GT(PhysicsScene::Body(free).GetVelocity().x, 4.5f);
  EXPECT_GT(free->GetTransform().GetPosition().x, 3.5f);
}

TEST(BodyTest, BeadMadeKinematicWhileAsleepIsCarriedAndFallsWhenReleased) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* bead = s.Bead("bead", {0, 0.5f, 0});
  Rigidbody& body = PhysicsScene::Body(bead);
  s.Steps(300);
  ASSERT_TRUE(body.IsSleeping());
  const float rest = bead->GetTransform().GetPosition().y;  // a hundredth deep: the solver's slop
  GameObject* tube = s.Object("tube", {0, 0, 0});
  body.SetIsKinematic(true);
  bead->GetTransform().SetParent(&tube->GetTransform());
  for (int i = 0; i < 20; ++i) {
    tube->GetTransform().SetPosition({0, 0.1f * static_cast<float>(i + 1), 0});
    s.Steps(1);
  }
  // Twenty rises of 0.1 make 2. The measured rest height is the base because the solver's slop is
  // larger than this tolerance.
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, rest + 2.0f, 1e-4f);
  body.SetIsKinematic(false);
  bead->GetTransform().SetParent(nullptr);
  s.Steps(100);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 0.5f, 0.03f);
}

TEST(BodyTest, DynamicBodyOnATurningParentTurnsWithIt) {
  PhysicsScene s;
  GameObject* board = s.Object("board", {0, 0, 0});
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20}, &board->GetTransform());
  GameObject* bead = s.Bead("bead", {4, 0.5f, 0}, 0.5f, &board->GetTransform());
  s.Steps(20);
  const Vec3 local = bead->GetTransform().GetLocalPosition();
  for (int i = 1; i <= 45; ++i) {
    // 45 steps of 2 degrees make a quarter turn, taking the bead from x = 4 to z = 4 or -4, hence
    // the fabs below. The loose tolerance leaves room for some slip.
    board->GetTransform().SetRotation(Quat::Euler(0, 2.0f * static_cast<float>(i), 0));
    s.Steps(1);
  }
  const Vec3 expected = board->GetTransform().TransformPoint(local);
  EXPECT_LT(Distance(bead->GetTransform().GetPosition(), expected), 0.3f);
  EXPECT_NEAR(std::fabs(bead->GetTransform().GetPosition().z), 4.0f, 0.3f);
}

TEST(BodyTest, ColliderOffsetsAndScaleShapeTheBody) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* crate = s.Object("crate", {0, 3, 0});
  crate->AddComponent<Rigidbody>();
  // The box's centre is 0.5 above the object's origin and its half height is 0.5, so the origin
  // ends at floor level, y = 0.
  crate->AddComponent<BoxCollider>(Vec3{1, 1, 1})->SetCenter({0, 0.5f, 0});
  GameObject* bead = s.Bead("bead", {5, 3, 0});
  s.Steps(150);
  EXPECT_NEAR(crate->GetTransform().GetPosition().y, 0.0f, 0.03f);
  // The collider has to follow the scale: radius 0.5 becomes 1, so the bead starts 0.5 deep in the
  // floor and is pushed up to y = 1. At scale 0.5 it later drops to 0.25.
  bead->GetTransform().SetLocalScale({2, 2, 2});
  s.Steps(100);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 1.0f, 0.03f);
  bead->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  s.Steps(100);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 0.25f, 0.03f);
}

// One row of the shape table: name becomes the test's suffix, addShape puts colliders on an object
// that already has its Rigidbody, and restHeight is the y its origin should settle at.
struct RestCase {
  const char* name;
  std::function<void(GameObject*)> addShape;
  float restHeight;
};

class ShapeRestTest : public testing::TestWithParam<RestCase> {};

TEST_P(ShapeRestTest, RestsOnTheFloorAtItsHalfHeight) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* body = s.Object("body", {0, 2, 0});
  body->AddComponent<Rigidbody>();
  GetParam().addShape(body);
  s.Steps(200);
  EXPECT_NEAR(body->GetTransform().GetPosition().y, GetParam().restHeight, 0.06f);
}

const std::vector<Vec3> kCube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                 {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                 {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};

// The box and the upright cylinder are 1 high and the lying capsule rests on its radius, so their
// origins end at 0.5. The hull row expects 0.04 more than the cube's half height.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRestTest,
    testing::Values(
        RestCase{"box", [](GameObject* o) { o->AddComponent<BoxCollider>(Vec3{2, 1, 2}); }, 0.5f},
        RestCase{"capsule_lying", [](GameObject* o) { o->AddComponent<CapsuleCollider>(0.5f, 2.0f, 0); }, 0.5f},
        RestCase{"cylinder_upright", [](GameObject* o) { o->AddComponent<CylinderCollider>(0.5f, 1.0f); }, 0.5f},
        RestCase{"hull_cube", [](GameObject* o) { o->AddComponent<ConvexHullCollider>(kCube); }, 0.54f},
        RestCase{"two_spheres", [](GameObject* o) {
                   // Colliders on two child objects shape one body; both sit at the body's own
                   // height, so it rests at their radius.
                   GameObject* a = o->GetScene().CreateObject("a", &o->GetTransform());
                   a->GetTransform().SetLocalPosition({-1, 0, 0});
                   a->AddComponent<SphereCollider>(0.5f);
                   GameObject* b = o->GetScene().CreateObject("b", &o->GetTransform());
                   b->GetTransform().SetLocalPosition({1, 0, 0});
                   b->AddComponent<SphereCollider>(0.5f);
                 }, 0.5f}),
    [](const testing::TestParamInfo<RestCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb::test

namespace mb::test {
namespace {

// A tube standing still in a pile: a kinematic body that never slept kept every bead touching
// it (and their whole pile) awake for good. It may sleep now; moving it wakes it and the beads.
TEST(BodyTest, BeadsAgainstAStillKinematicBodySleepAndWakeWhenItMoves) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* tube = s.Object("tube", {1.0f, 0.5f, 0});
  tube->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // The box's left face is at x = 0.5 and the bead's right side at 0.48, with 0.01 between the
  // beads, so nothing overlaps at the start.
  s.Object("tube shape", {1.0f, 0.5f, 0}, &tube->GetTransform())->AddComponent<BoxCollider>(Vec3{1, 1, 1});
  GameObject* bead = s.Bead("bead", {-0.02f, 0.5f, 0});
  GameObject* other = s.Bead("other", {-1.03f, 0.5f, 0});
  s.Steps(300);
  EXPECT_TRUE(PhysicsScene::Body(bead).IsSleeping());
  EXPECT_TRUE(PhysicsScene::Body(other).IsSleeping());
  const float start = bead->GetTransform().GetPosition().x;
  // 25 steps of 0.04 bring the face from 0.5 to -0.5, which shoves the bead about 1 to the left;
  // one left asleep would not move.
  for (int i = 0; i < 25; ++i) {
    tube->GetTransform().SetPosition(tube->GetTransform().GetPosition() - Vec3{0.04f, 0, 0});
    s.Steps(1);
  }
  EXPECT_FALSE(PhysicsScene::Body(bead).IsSleeping());
  EXPECT_LT(bead->GetTransform().GetPosition().x, start - 0.5f);
}

}  // namespace
}  // namespace mb::test
