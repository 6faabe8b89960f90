// Resting bodies fall asleep, and only resting ones: a deep pile of beads at the game's
// gravity sleeps, a bead rolling or sliding across the board is not stopped before it would
// stop by itself, a bead dropped on a sleeping pile wakes it, and code that stops resting
// beads does not keep them awake.

#include <gtest/gtest.h>

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

constexpr int kStepsPerSecond = 50;

/// A game bead: its mass, drag and material (the bundled beads' values), radius 0.5 (the
/// collider's 0.25 at the levels' usual scale of 2).
GameObject* GameBead(PhysicsScene& s, const std::string& name, Vec3 position) {
  GameObject* bead = s.Bead(name, position, 0.5f);
  Rigidbody& body = PhysicsScene::Body(bead);
  body.SetMass(0.01f);
  body.SetDrag(0.5f);
  body.SetAngularDrag(5.0f);
  PhysicsScene::ShapeOf(bead).SetFriction(0.4f);
  PhysicsScene::ShapeOf(bead).SetBounciness(0.1f);
  return bead;
}

/// A floor and four walls around a `width` x `width` square, `height` high.
void WalledFloor(PhysicsScene& s, float width, float height) {
  s.Box("floor", {0, -0.25f, 0}, {width + 2, 0.5f, width + 2});
  const float half = width / 2 + 0.25f;
  s.Box("wall -x", {-half, height / 2, 0}, {0.5f, height, width + 1});
  s.Box("wall +x", {half, height / 2, 0}, {0.5f, height, width + 1});
  s.Box("wall -z", {0, height / 2, -half}, {width + 1, height, 0.5f});
  s.Box("wall +z", {0, height / 2, half}, {width + 1, height, 0.5f});
}

/// `layers` layers of 4 x 4 beads poured into a 4.2 wide walled square, each a little off
/// the grid so that they settle into a pile rather than a stack.
std::vector<GameObject*> PourPile(PhysicsScene& s, int layers) {
  WalledFloor(s, 4.2f, 2.0f + 1.1f * static_cast<float>(layers));
  std::vector<GameObject*> beads;
  for (int layer = 0; layer < layers; ++layer) {
    for (int i = 0; i < 16; ++i) {
      const float jitter = 0.04f * static_cast<float>((i * 7 + layer * 3) % 5) - 0.08f;
      const Vec3 at{-1.55f + 1.03f * static_cast<float>(i % 4) + jitter, 0.6f + 1.1f * static_cast<float>(layer),
                    -1.55f + 1.03f * static_cast<float>(i / 4) - jitter};
      beads.push_back(GameBead(s, "bead", at));
    }
  }
  return beads;
}

/// A flat bead: the bundled star's box at the usual scale of 2, turned a little.
GameObject* FlatBead(PhysicsScene& s, Vec3 position, int turn) {
  GameObject* bead = s.Object("flat bead", position);
  bead->GetTransform().SetRotation(
      Quat::Euler(static_cast<float>(turn % 7) * 9.0f, static_cast<float>(turn % 5) * 17.0f, 0));
  auto* body = bead->AddComponent<Rigidbody>();
  body->SetMass(0.01f);
  body->SetDrag(0.5f);
  body->SetAngularDrag(5.0f);
  auto* box = bead->AddComponent<BoxCollider>(Vec3{0.92f, 0.92f, 0.4f});
  box->SetFriction(0.4f);
  box->SetBounciness(0.1f);
  return bead;
}

int AwakeCount(const std::vector<GameObject*>& beads) {
  int awake = 0;
  for (GameObject* bead : beads) awake += PhysicsScene::Body(bead).IsSleeping() ? 0 : 1;
  return awake;
}

// A pile ten beads deep at g = -100: the bead-on-bead contacts must keep their impulse from
// step to step (Bullet's own sphere pair forgets it), or the solver never carries the pile's
// weight down and every bead of it stays awake.
TEST(SleepTest, APileTenBeadsDeepFallsAsleep) {
  PhysicsScene s;
  const std::vector<GameObject*> beads = PourPile(s, 10);
  s.Steps(30 * kStepsPerSecond);
  EXPECT_EQ(AwakeCount(beads), 0);
}

// Flat beads tipping and turning in a pile lose their contact points, and the impulse carried
// with them, when a point is kept only while it moves less than 0.02 of the bead's size: this
// pile then took 27 s to sleep; it sleeps within 10 s now.
TEST(SleepTest, APileOfFlatBeadsFallsAsleep) {
  PhysicsScene s;
  WalledFloor(s, 4.8f, 6.0f);
  std::vector<GameObject*> beads;
  for (int layer = 0; layer < 14; ++layer) {  // a layer of 3 x 3 every 0.3 s
    for (int i = 0; i < 9; ++i) {
      const float jitter = 0.04f * static_cast<float>((i * 7 + layer * 3) % 5) - 0.08f;
      const Vec3 at{-1.38f + 1.38f * static_cast<float>(i % 3) + jitter, 1.5f + 0.2f * static_cast<float>(layer),
                    -1.38f + 1.38f * static_cast<float>(i / 3) - jitter};
      beads.push_back(FlatBead(s, at, layer * 9 + i));
    }
    s.Steps(15);
  }
  s.Steps(15 * kStepsPerSecond);
  EXPECT_EQ(AwakeCount(beads), 0);
}

TEST(SleepTest, ABeadDroppedOnASleepingPileWakesItAndThePileGivesWay) {
  PhysicsScene s;
  const std::vector<GameObject*> beads = PourPile(s, 6);
  s.Steps(30 * kStepsPerSecond);
  ASSERT_EQ(AwakeCount(beads), 0);
  std::vector<Vec3> before;
  for (GameObject* bead : beads) before.push_back(bead->GetTransform().GetPosition());
  GameObject* dropped = GameBead(s, "dropped", {0.1f, 12, 0.1f});
  int awakeAtMost = 0;
  for (int step = 0; step < kStepsPerSecond; ++step) {
    s.Steps(1);
    awakeAtMost = std::max(awakeAtMost, AwakeCount(beads));
  }
  EXPECT_EQ(awakeAtMost, static_cast<int>(beads.size())) << "the pile is one island: all of it wakes";
  float moved = 0;
  for (std::size_t i = 0; i < beads.size(); ++i) {
    moved = std::max(moved, Distance(before[i], beads[i]->GetTransform().GetPosition()));
  }
  EXPECT_GT(moved, 0.05f) << "the beads under the impact give way";
  EXPECT_LT(dropped->GetTransform().GetPosition().y, 8.0f) << "it lands on the pile";
  s.Steps(30 * kStepsPerSecond);
  EXPECT_EQ(AwakeCount(beads), 0) << "and the pile sleeps again";
}

struct Launch {
  const char* name;
  bool cube;
  Vec3 velocity;
};

class MovingBeadTest : public testing::TestWithParam<Launch> {};

/// Launches the bead across an open board; returns where it is once it sleeps (or after 20 s),
/// and in how many steps. With `sleeping` off, where it comes to rest by itself.
struct Journey {
  Vec3 end;
  int steps = 0;
  float length = 0;
};

Journey Travel(const Launch& launch, bool sleeping) {
  PhysicsScene s;
  s.Box("board", {0, -0.25f, 0}, {200, 0.5f, 200});
  GameObject* bead = nullptr;
  if (launch.cube) {
    bead = s.Object("cube", {0, 0.42f, 0});
    bead->AddComponent<Rigidbody>()->SetMass(0.01f);
    bead->AddComponent<BoxCollider>(Vec3{0.84f, 0.84f, 0.84f})->SetFriction(0.4f);
  } else {
    bead = GameBead(s, "bead", {0, 0.5f, 0});
  }
  Rigidbody& body = PhysicsScene::Body(bead);
  body.SetDrag(0.5f);
  body.SetAngularDrag(5.0f);
  s.Steps(5);  // resting on the board
  const Vec3 start = bead->GetTransform().GetPosition();
  body.SetVelocity(launch.velocity);
  const bool disabled = gDisableDeactivation;
  gDisableDeactivation = !sleeping;
  Journey journey;
  while (journey.steps < 20 * kStepsPerSecond && !(sleeping && body.IsSleeping())) {
    s.Steps(1);
    ++journey.steps;
  }
  gDisableDeactivation = disabled;
  journey.end = bead->GetTransform().GetPosition();
  journey.length = Distance(journey.end, start);
  return journey;
}

// Put to sleep only once it has stopped: it sleeps where it would have come to rest with
// sleeping switched off, to a fiftieth of its size.
TEST_P(MovingBeadTest, KeepsMovingUntilItHasStoppedByItself) {
  const Journey asleep = Travel(GetParam(), true);
  const Journey free = Travel(GetParam(), false);
  ASSERT_LT(asleep.steps, 20 * kStepsPerSecond) << "it falls asleep in the end";
  EXPECT_LT(Distance(asleep.end, free.end), 0.02f) << "stopped after " << asleep.length << " of "
                                                   << free.length << " units";
}

INSTANTIATE_TEST_SUITE_P(Launches, MovingBeadTest,
                         testing::Values(Launch{"sphere_rolling_fast", false, {8, 0, 0}},
                                         Launch{"sphere_rolling", false, {3, 0, 2}},
                                         Launch{"sphere_rolling_slowly", false, {1.2f, 0, 0}},
                                         Launch{"sphere_nudged", false, {0.4f, 0, 0}},
                                         Launch{"cube_sliding_fast", true, {12, 0, 0}},
                                         Launch{"cube_sliding", true, {4, 0, 0}}),
                         [](const testing::TestParamInfo<Launch>& param) { return std::string(param.param.name); });

// Down a 3 degree slope a bead rolls steadily at about 1.8 units/s, under one step of gravity
// (2 units/s) and well visible: it must roll on, not be frozen on the slope.
TEST(SleepTest, ABeadRollingSlowlyDownAGentleSlopeRollsOn) {
  PhysicsScene s;
  s.Box("board", {0, -0.25f, 0}, {400, 0.5f, 20})->GetTransform().SetRotation(Quat::Euler(0, 0, -3));
  GameObject* bead = GameBead(s, "bead", {0, 0.5f, 0});
  float slowest = 1e9f;
  for (int second = 0; second < 8; ++second) {
    const Vec3 before = bead->GetTransform().GetPosition();
    s.Steps(kStepsPerSecond);
    if (second > 0) slowest = std::min(slowest, Distance(before, bead->GetTransform().GetPosition()));
  }
  EXPECT_GT(slowest, 1.5f) << "units in its slowest second";
  EXPECT_FALSE(PhysicsScene::Body(bead).IsSleeping());
}

// The tube stops every bead that leaves it, and the beads of a pile around it jitter in and
// out of it: stopping a resting bead must not restart its way to sleep each time.
TEST(SleepTest, StoppingARestingBeadByCodeLetsItSleep) {
  PhysicsScene s;
  s.Box("floor", {0, -0.25f, 0}, {20, 0.5f, 20});
  GameObject* bead = GameBead(s, "bead", {0, 0.5f, 0});
  Rigidbody& body = PhysicsScene::Body(bead);
  bead->AddComponent<EveryStep>([&] { body.SetVelocity({}); body.SetAngularVelocity({}); });
  s.Steps(5 * kStepsPerSecond);
  EXPECT_TRUE(body.IsSleeping());
}

TEST(SleepTest, ANewVelocityWakesASleepingBeadAndMovesIt) {
  PhysicsScene s;
  s.Box("floor", {0, -0.25f, 0}, {20, 0.5f, 20});
  GameObject* bead = GameBead(s, "bead", {0, 0.5f, 0});
  Rigidbody& body = PhysicsScene::Body(bead);
  s.Steps(5 * kStepsPerSecond);
  ASSERT_TRUE(body.IsSleeping());
  body.SetVelocity({});
  EXPECT_TRUE(body.IsSleeping()) << "stopping a sleeping bead changes nothing";
  body.SetVelocity({0.5f, 0, 0});  // slower than its sleeping speed, still a move
  s.Steps(10);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_GT(bead->GetTransform().GetPosition().x, 0.02f);
}

// A resting bead whose support goes away falls: Bullet drops a removed body's contacts
// without waking the bodies on their other side, so a bead asleep on a support that left the
// world hung in the air for good. Each way a support leaves, with a flat bead and a round
// one on it.
enum class Support { Bead, MovingPart, FixedPart };

struct Leaving {
  const char* name;
  Support support;
  void (*leave)(Scene& scene, GameObject& support);
};

class LeavingSupportTest : public testing::TestWithParam<Leaving> {};

TEST_P(LeavingSupportTest, TheBeadOnItFalls) {
  for (const bool flat : {true, false}) {
    SCOPED_TRACE(flat ? "flat bead" : "round bead");
    PhysicsScene s;
    s.Box("floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    GameObject* support = s.Box("support", {0, 1, 0}, {3, 2, 3});
    if (GetParam().support != Support::FixedPart) {
      support->AddComponent<Rigidbody>()->SetMass(0.01f);
      PhysicsScene::Body(support).SetIsKinematic(GetParam().support == Support::MovingPart);
    }
    GameObject* bead = flat ? FlatBead(s, {0, 2.3f, 0}, 0) : GameBead(s, "bead", {0, 2.6f, 0});
    s.Steps(10 * kStepsPerSecond);
    ASSERT_TRUE(PhysicsScene::Body(bead).IsSleeping()) << "at rest on its support";
    const float restingHeight = bead->GetTransform().GetPosition().y;
    ASSERT_GT(restingHeight, 2.0f);
    GetParam().leave(s.GetScene(), *support);
    s.Steps(kStepsPerSecond);
    EXPECT_LT(bead->GetTransform().GetPosition().y, 1.0f) << "it fell to the floor from " << restingHeight;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingSupportTest,
    testing::Values(
        Leaving{"bead_destroyed", Support::Bead, [](Scene& scene, GameObject& o) { scene.Destroy(&o); }},
        Leaving{"bead_made_inactive", Support::Bead, [](Scene&, GameObject& o) { o.SetActive(false); }},
        Leaving{"bead_lifted_away", Support::Bead,
                [](Scene&, GameObject& o) {  // as the tube takes a bead: held still, then carried off
                  o.GetComponent<Rigidbody>()->SetIsKinematic(true);
                  o.GetTransform().SetPosition({0, 30, 0});
                }},
        Leaving{"beads_collider_switched_off", Support::Bead,
                [](Scene&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        Leaving{"bead_moved_away", Support::Bead,
                [](Scene&, GameObject& o) { o.GetTransform().SetPosition({0, 1, 30}); }},
        Leaving{"moving_part_made_inactive", Support::MovingPart, [](Scene&, GameObject& o) { o.SetActive(false); }},
        Leaving{"moving_part_moved_away", Support::MovingPart,
                [](Scene&, GameObject& o) { o.GetTransform().SetPosition({0, 1, 30}); }},
        Leaving{"fixed_part_made_inactive", Support::FixedPart, [](Scene&, GameObject& o) { o.SetActive(false); }},
        Leaving{"fixed_part_destroyed", Support::FixedPart, [](Scene& scene, GameObject& o) { scene.Destroy(&o); }}),
    [](const testing::TestParamInfo<Leaving>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb::test
