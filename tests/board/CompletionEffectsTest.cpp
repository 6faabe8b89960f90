// The last-bead shine and the completion swirl in the game's own scene, with the designer
// switches of the content turned on.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

#include "engine/core/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/board/BallController.h"
#include "src/board/BeaconController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

constexpr float kNear = 0.05f;

class CompletionEffectsTest : public StartupFixture {
 protected:
  /// The first level as a designer would try the effects: 4 colors, `beads` beads.
  void StartLevel(int beads, int boardIndex = 0, bool shine = true, bool swirl = true) {
    LevelController& level = content.levels.at(0);
    const std::size_t compartments =
        content.boards.at(static_cast<std::size_t>(boardIndex)).homeCompartments.size();
    level.colorsInLevel = {BallColor::Red, BallColor::Blue, BallColor::Green, BallColor::Yellow};
    level.colorsInLevel.resize(std::min<std::size_t>(compartments, 4));
    level.BallCount = beads - 1;
    level.boardIndex = boardIndex;
    level.ballDropMode = DropMode::Random;
    content.settings.designerLastBeadShine = shine;
    content.settings.designerSwirlOnComplete = swirl;
    Start();
    RunFrames(90);  // beads settled, play handed over
    Tap("TapToStartImage");
  }

  HomeCompartmentController* HomeOf(const BallController& bead) {
    for (HomeCompartmentController* home : Game().board->homeCompartments) {
      if (home->homeEnabled && home->ballColor == bead.ballColor) return home;
    }
    return nullptr;
  }
  static void Teleport(BallController& bead, Vec3 p) {
    bead.GetTransform().SetPosition(p);
    if (Rigidbody* body = bead.GetBody()) {
      body->SetVelocity(Vec3::Zero());
      body->SetAngularVelocity(Vec3::Zero());
    }
  }
  /// Drops the bead over its own compartment, as a player's carry would end.
  void SendHome(BallController& bead) { Teleport(bead, HomeOf(bead)->getNextDropPointPosition(1.2f)); }
  /// Runs frame by frame until `count` beads are home, so that a beacon placed at that count
  /// change still stands where its bead lies (they never follow a bead).
  void RunUntilHome(int count) {
    for (int i = 0; i < 120 && Game().totalBallsHome != count; ++i) RunFrames(1);
    ASSERT_EQ(Game().totalBallsHome, count);
  }
  /// Beads not home, `out` of them kept out (a Red one first), at least 3 apart so the
  /// tube can reach one alone; the others sent home.
  std::vector<BallController*> SortAllBut(int out) {
    std::vector<BallController*> kept;
    auto farFromKept = [&kept](const BallController& bead) {
      for (const BallController* k : kept) {
        const Vec3 d = k->GetTransform().GetPosition() - bead.GetTransform().GetPosition();
        if (d.x * d.x + d.z * d.z < 9) return false;
      }
      return true;
    };
    for (BallController* bead : Game().balls) {
      if (bead->isHome) continue;
      const bool wanted = static_cast<int>(kept.size()) < out && farFromKept(*bead) &&
                          (bead->ballColor == BallColor::Red || !kept.empty());
      if (wanted) {
        kept.push_back(bead);
      } else {
        SendHome(*bead);
      }
    }
    RunSeconds(1.5);
    return kept;
  }
  std::vector<GameObject*> ShownBeacons() {
    std::vector<GameObject*> shown;
    for (GameObject* beacon : Game().beacons) {
      if (beacon->IsActiveSelf()) shown.push_back(beacon);
    }
    return shown;
  }
  /// The beacon standing where `bead` lies, or null.
  GameObject* BeaconAt(const BallController& bead) {
    for (GameObject* beacon : ShownBeacons()) {
      const Vec3 d = beacon->GetTransform().GetPosition() - bead.GetTransform().GetPosition();
      if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < kNear) return beacon;
    }
    return nullptr;
  }
};

TEST_F(CompletionEffectsTest, ThreeLeftOutShowThreeBeaconsInTheirColorsFourShowNone) {
  StartLevel(101);
  std::vector<BallController*> out = SortAllBut(4);
  ASSERT_EQ(out.size(), 4u);
  ASSERT_EQ(Game().totalBallsHome, 97);
  EXPECT_TRUE(ShownBeacons().empty());

  SendHome(*out.back());
  out.pop_back();
  RunUntilHome(98);
  ASSERT_EQ(ShownBeacons().size(), 3u);
  for (BallController* bead : out) {
    GameObject* beacon = BeaconAt(*bead);
    ASSERT_NE(beacon, nullptr) << "no beacon at a bead left out";
    const auto* controller = beacon->GetComponent<BeaconController>();
    const Color expected = Game().ballColorSchemes.at(static_cast<std::size_t>(bead->ballColor)).SpriteColor;
    const Material& look = controller->mesh->GetSharedMaterial() ? *controller->mesh->GetSharedMaterial() : Material{};
    EXPECT_EQ(controller->color, expected);
    EXPECT_EQ(look.mainColor, expected);
    EXPECT_EQ(look.emissionColor, expected);
  }
  ASSERT_EQ(out.front()->ballColor, BallColor::Red);
}

TEST_F(CompletionEffectsTest, ABeadInTheTubesReachGetsNoBeacon) {
  StartLevel(101);
  std::vector<BallController*> out = SortAllBut(4);
  ASSERT_EQ(out.size(), 4u);
  BallController* reached = out[0];
  // The tube hovers over the bead without a press: the bead is in its capture list.
  const Vec3 over = reached->GetTransform().GetPosition();
  Transform& tube = Game().magTube->GetTransform();
  tube.SetPosition({over.x, tube.GetPosition().y, over.z});
  RunFrames(3);
  ASSERT_TRUE(reached->captured);
  for (std::size_t i = 1; i < 3; ++i) ASSERT_FALSE(out[i]->captured) << "beads too close together";

  SendHome(*out[3]);
  RunUntilHome(98);
  EXPECT_EQ(ShownBeacons().size(), 2u);
  EXPECT_EQ(BeaconAt(*reached), nullptr);
  EXPECT_NE(BeaconAt(*out[1]), nullptr);
  EXPECT_NE(BeaconAt(*out[2]), nullptr);
}

TEST_F(CompletionEffectsTest, APressHidesThemAndTheNextCountBringsThemBack) {
  StartLevel(101);
  std::vector<BallController*> out = SortAllBut(3);
  ASSERT_EQ(out.size(), 3u);
  SendHome(*out[2]);
  RunUntilHome(99);
  ASSERT_EQ(ShownBeacons().size(), 2u);

  script.Press({621, 1344}).Wait(2);
  RunFrames(script.GetRemainingFrames());
  EXPECT_TRUE(ShownBeacons().empty());
  script.Release().Wait(2);
  RunFrames(script.GetRemainingFrames());

  SendHome(*out[1]);
  RunUntilHome(100);
  ASSERT_EQ(ShownBeacons().size(), 1u);
  EXPECT_NE(BeaconAt(*out[0]), nullptr);
}

// Beacons left standing when a level ends early (a skip, say) must not mark the next level's
// board, where the shine may never run again to hide them (a small level, a turning board).
TEST_F(CompletionEffectsTest, TheNextLoadTakesTheBeaconsAway) {
  StartLevel(101);
  SortAllBut(3);
  ASSERT_EQ(ShownBeacons().size(), 3u);
  Game().levels.at(0)->BallCount = 40;  // the level after the skip is a small one
  Game().Reset();
  Game().LoadLevel();
  RunSeconds(1.5);
  ASSERT_LT(Game().balls.size(), 80u);
  EXPECT_TRUE(ShownBeacons().empty());
}

struct NoShineCase {
  const char* name;
  int beads;
  int boardIndex;
  bool shine;
};

class NoBeaconTest : public CompletionEffectsTest, public ::testing::WithParamInterface<NoShineCase> {};

TEST_P(NoBeaconTest, NeverShowsABeacon) {
  StartLevel(GetParam().beads, GetParam().boardIndex, GetParam().shine);
  ASSERT_EQ(Game().board->rotating, content.boards.at(static_cast<std::size_t>(GetParam().boardIndex)).rotating);
  std::vector<BallController*> out = SortAllBut(2);
  ASSERT_EQ(Game().totalBallsHome, GetParam().beads - 2);
  EXPECT_TRUE(ShownBeacons().empty());
  SendHome(*out[1]);
  RunSeconds(1);
  EXPECT_TRUE(ShownBeacons().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, NoBeaconTest,
                         ::testing::Values(NoShineCase{"Beads79", 79, 0, true},
                                           NoShineCase{"RotatingBoard", 81, 3, true},
                                           NoShineCase{"SwitchOff", 101, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CompletionEffectsTest, EightyBeadsAreEnough) {
  StartLevel(80);
  std::vector<BallController*> out = SortAllBut(1);
  ASSERT_EQ(Game().totalBallsHome, 79);
  ASSERT_EQ(ShownBeacons().size(), 1u);
  EXPECT_NE(BeaconAt(*out[0]), nullptr);
}

// The shine runs at every change of a home count: once its beacons stand, counting again
// touches no heap.
TEST_F(CompletionEffectsTest, CountingAgainWhileBeaconsStandAllocatesNothing) {
  StartLevel(101);
  SortAllBut(3);
  ASSERT_EQ(ShownBeacons().size(), 3u);
  const std::uint64_t before = GetAllocationCount();
  for (int i = 0; i < 100; ++i) Game().UpdateBallTotals();
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_EQ(ShownBeacons().size(), 3u);
  // The checks above ran; the allocation count among them is not kept under a sanitizer.
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
}

void PrintTo(const NoShineCase& c, std::ostream* os) { *os << c.name; }

// --- the completion swirl ---

class SwirlTest : public CompletionEffectsTest {
 protected:
  Vec3 Gravity() { return engine->Find<PhysicsWorld>()->GetGravity(); }
  /// Runs frames until one physics step has run.
  void RunOneStep() {
    const double before = engine->GetTime().fixedTime;
    while (engine->GetTime().fixedTime == before) RunFrames(1);
  }
  static float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
};

TEST_F(SwirlTest, ABeadAtThreeOneZeroIsPulledTowardTheAxisPointAndAround) {
  content.settings.swirlDrag = 0;  // the pushes alone, undamped
  StartLevel(31, 2);
  Game().StartSwirlForces();
  ASSERT_TRUE(Game().swirlForcesEnabled);
  BallController* probe = Game().balls.front();
  // The other beads wait far apart, out of its way.
  for (std::size_t i = 1; i < Game().balls.size(); ++i) {
    Teleport(*Game().balls[i], {60.0f + 3.0f * static_cast<float>(i), 40, 60});
  }
  Teleport(*probe, {3, 1, 0});
  RunOneStep();
  Rigidbody* body = probe->GetBody();
  // From rest, one step of 0.02 s under (push + around) / mass.
  const Vec3 perStep = body->GetVelocity() * (body->GetMass() / 0.02f);
  const float s = std::sqrt(0.5f);
  const Vec3 push = Vec3{-s, s, 0} * 10;  // toward (0, 4, 0)
  const Vec3 around = Vec3{0, 0, 10};     // to the right of the way in, seen from above
  EXPECT_NEAR(perStep.x, push.x + around.x, 0.05f);
  EXPECT_NEAR(perStep.y, push.y + around.y, 0.05f);
  EXPECT_NEAR(perStep.z, push.z + around.z, 0.05f);
}

TEST_F(SwirlTest, TheCompletionPanelStartsItAndTheNextLoadEndsIt) {
  StartLevel(41, 0, false, true);
  SortAllBut(0);
  RunSeconds(1.5);  // the completion wait, then the panel
  ASSERT_TRUE(Game().GameCompletePanel->IsActiveSelf());
  ASSERT_TRUE(Game().swirlForcesEnabled);
  EXPECT_EQ(Gravity(), Vec3::Zero());
  for (BallController* bead : Game().balls) {
    EXPECT_EQ(bead->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(bead->GetGameObject().GetLayer(), 9);
    EXPECT_EQ(bead->collider->GetGameObject().GetLayer(), 9);
    EXPECT_FLOAT_EQ(bead->GetBody()->GetDrag(), content.settings.swirlDrag);
  }
  RunSeconds(1);
  // Off the board, around the axis, all one way, and none flung far (the content's drag).
  int circling = 0;
  for (BallController* bead : Game().balls) {
    const Vec3 p = bead->GetTransform().GetPosition();
    const Vec3 v = bead->GetBody()->GetVelocity();
    EXPECT_LT(Length({p.x, 0, p.z}), 8.0f);
    EXPECT_GT(p.y, 2.0f);
    if (p.x * v.z - p.z * v.x > 0) ++circling;  // the way the push around points at (3, 1, 0)
  }
  EXPECT_GE(circling, static_cast<int>(Game().balls.size()) * 9 / 10);

  Game().Reset();
  Game().LoadLevel();
  EXPECT_FALSE(Game().swirlForcesEnabled);
  EXPECT_EQ(Gravity(), (Vec3{0, content.settings.defaultGravity, 0}));
  RunSeconds(1.5);
  for (BallController* bead : Game().balls) EXPECT_EQ(bead->GetGameObject().GetLayer(), 0);
  EXPECT_GT(Game().totalBallsHome, 0);  // they fell onto the board again
}

TEST_F(SwirlTest, WithTheSwitchOffTheCompletionKeepsGravity) {
  StartLevel(41, 0, false, false);
  Game().StartSwirlForces();
  EXPECT_FALSE(Game().swirlForcesEnabled);
  SortAllBut(0);
  RunSeconds(1.5);
  ASSERT_TRUE(Game().GameCompletePanel->IsActiveSelf());
  EXPECT_FALSE(Game().swirlForcesEnabled);
  EXPECT_EQ(Gravity(), (Vec3{0, content.settings.defaultGravity, 0}));
}

}  // namespace
}  // namespace mb::test
