// The magnet tube: capture list, taking, pulling, locking, shrinking, releasing, movement
// from mouse and touch, bounds, the open panel, the tube switched off, and the layers. This
// binary counts every allocation.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AllocationCount.h"
#include "engine/core/ColorContrast.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BoardLayers.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

constexpr BallColor kRed = BallColor::Red, kBlue = BallColor::Blue;
constexpr float kPixelsPerUnit = 60 / 1.25f;  // at 60 frames per second on the reference screen

class MagTubeTest : public BoardFixture {
 protected:
  /// "Pair" board (red at z = +5, blue at z = -5), play handed over, tube red at (0, 6, -7).
  void SetUp() override {
    LoadLevel(MakeLevel({kRed, kBlue}, 4, 40));
    RunSeconds(1.6);
    ASSERT_TRUE(gm->gameInProgress);
    ASSERT_EQ(Tube().ballColor, kRed);
  }

  /// A bead of `color` with the wanted home state, placed at rest at `p`.
  BallController& Place(BallColor color, bool home, Vec3 p) {
    for (BallController* b : gm->balls) {
      if (b->ballColor != color || b->isHome != home || b->captured || used_(b)) continue;
      taken_.push_back(b);
      b->GetTransform().SetPosition(p);
      b->GetBody()->SetVelocity({});
      return *b;
    }
    ADD_FAILURE() << "no such bead";
    return *gm->balls.front();
  }
  bool used_(BallController* b) const {
    return std::find(taken_.begin(), taken_.end(), b) != taken_.end();
  }
  void MoveTubeTo(Vec3 p) { Tube().GetTransform().SetPosition({p.x, 6, p.z}); }
  bool Held(const BallController& b) { return b.GetTransform().GetParent() == &Tube().GetTransform(); }
  bool Captured(BallController& b) {
    const auto& list = Tube().capturedBalls;
    return std::find(list.begin(), list.end(), &b) != list.end();
  }
  void Press() {
    script.MoveTo(cursor).Press(cursor);
    engine.RunFrames(2);
  }
  void Release() {
    script.Release();
    engine.RunFrames(1);
  }

  Vec2 cursor{600, 1300};
  std::vector<BallController*> taken_;
};

TEST_F(MagTubeTest, ABeadOfAnotherColorIsCapturedButNeverHeld) {
  MoveTubeTo({0, 0, -7});
  RunSeconds(0.1);
  EXPECT_FALSE(Tube().holdingCountText->GetGameObject().IsActiveSelf()) << "no count, no badge";
  BallController& blue = Place(kBlue, true, {0.3f, 0.5f, -7});
  RunSeconds(0.1);
  EXPECT_TRUE(blue.captured);
  EXPECT_TRUE(Captured(blue));
  Press();
  BallController& red = Place(kRed, false, {-0.3f, 0.5f, -7});
  RunSeconds(1.0);
  EXPECT_FALSE(Held(blue));
  EXPECT_LT(blue.GetTransform().GetPosition().y, 1.0f) << "never pulled";
  EXPECT_TRUE(Held(red));
  // The count is of the beads held: the blue bead in the volume is not one.
  EXPECT_EQ(Tube().holdingCountText->GetText(), "1");
  EXPECT_TRUE(Tube().holdingCountText->GetGameObject().IsActiveInHierarchy());
  EXPECT_GE(Tube().capturedBalls.size(), 2u);
}

TEST_F(MagTubeTest, PressingTakesMatchingBeadsAlreadyInsideAndNeverAHomeBead) {
  MoveTubeTo({0, 0, 5});
  RunSeconds(0.1);
  BallController& home = Place(kRed, true, {0, 0.5f, 5});
  RunSeconds(0.2);
  ASSERT_TRUE(home.isHome);
  MoveTubeTo({0, 0, -7});
  BallController& free = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.2);
  ASSERT_TRUE(free.captured);
  Press();
  EXPECT_TRUE(Held(free)) << "taken at the press";
  EXPECT_EQ(free.GetGameObject().GetLayer(), kHeldBeadLayer);
  EXPECT_EQ(free.GetBody()->GetDrag(), Tube().capturedDrag);
  EXPECT_GT(free.kinematicStartTime, 0);

  // A home bead entering while the pointer is held flashes and stays on the board.
  MoveTubeTo({2, 0, 5});
  RunSeconds(0.1);
  BallController& other = Place(kRed, true, {2, 0.5f, 5});
  other.BallHighlightColor = {1, 0, 1, 1};
  engine.RunFrames(2);
  EXPECT_TRUE(other.isHome);
  const Color flash = other.mesh->GetMaterial().mainColor;  // two frames into the flash
  EXPECT_GT(flash.r, 0.95f);
  EXPECT_LT(flash.g, 0.05f);
  RunSeconds(0.5);
  EXPECT_FALSE(Held(other));
  EXPECT_FALSE(Held(home));
}

TEST_F(MagTubeTest, AHeldBeadLocksAfterThreeQuartersOfASecondAboveTheCutOff) {
  MoveTubeTo({0, 0, -7});
  RunSeconds(0.1);
  Press();
  BallController& red = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.6);
  EXPECT_TRUE(Held(red));
  EXPECT_FALSE(red.isKinematic) << "before 0.75 s";
  RunSeconds(0.6);
  EXPECT_TRUE(red.isKinematic);
  EXPECT_GT(red.GetTransform().GetPosition().y, Tube().kinematicCutoffPoint->GetPosition().y);
  // Locked, it moves rigidly with the tube.
  const Vec3 before = red.GetTransform().GetPosition();
  script.Drag({cursor, cursor + Vec2{96, 0}}, 10);
  engine.RunFrames(10);
  EXPECT_NEAR(red.GetTransform().GetPosition().x - before.x, 2.0f, 0.05f);
}

TEST_F(MagTubeTest, APressTakingMoreBeadsThanEverBeforeAllocatesNothing) {
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  ResetLevel();
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 80));  // red beads enough to fill the tube
  RunSeconds(1.6);
  MoveTubeTo({0, 0, -7});
  Press();  // an empty stroke first: the input's queue has held a press
  Release();
  RunSeconds(0.1);
  std::vector<BallController*> beads;
  for (int i = 0; i < 8; ++i) {  // more than the tube's list of children has room for on its own
    beads.push_back(&Place(kRed, false, {0.5f * (i % 2) - 0.25f, 0.5f + 1.1f * (i / 2), -7}));
  }
  RunSeconds(0.3);
  for (BallController* bead : beads) ASSERT_TRUE(Captured(*bead));
  script.MoveTo(cursor).Press(cursor);
  const std::uint64_t before = GetAllocationCount();
  engine.RunFrames(2);
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_GE(Tube().HeldCount(), 8);
}

TEST_F(MagTubeTest, BelowTheCutOffAHeldBeadKeepsBeingPulled) {
  Tube().kinematicCutoffPoint->SetLocalPosition({0, 5, 0});  // out of reach
  MoveTubeTo({0, 0, -7});
  RunSeconds(0.1);
  Press();
  BallController& red = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(1.5);
  EXPECT_TRUE(Held(red));
  EXPECT_FALSE(red.isKinematic);
  EXPECT_GT(red.GetTransform().GetPosition().y, 4.0f) << "pulled up";
}

TEST_F(MagTubeTest, LargeBeadsShrinkAboveHeightOneAndGrowBackWhenTheyLeave) {
  MoveTubeTo({0, 0, -7});
  RunSeconds(0.1);
  BallController& large = Place(kRed, false, {0, 0.5f, -7});
  large.GetTransform().SetLocalScale({4, 4, 4});
  large.defaultScale = 4;
  BallController& small = Place(kRed, false, {0.8f, 0.5f, -7});
  Press();
  float largeSmallest = 4, smallSmallest = 2;
  for (int i = 0; i < 60; ++i) {
    engine.RunFrames(1);
    largeSmallest = std::min(largeSmallest, large.GetTransform().GetLocalScale().x);
    smallSmallest = std::min(smallSmallest, small.GetTransform().GetLocalScale().x);
  }
  EXPECT_TRUE(large.downScaled);
  EXPECT_FLOAT_EQ(large.GetTransform().GetLocalScale().x, 2.5f);
  EXPECT_FLOAT_EQ(largeSmallest, 2.5f);
  EXPECT_FLOAT_EQ(smallSmallest, 2.0f) << "a bead of scale 2 never shrinks";
  // Taken out of the volume it grows back within 0.07 s.
  large.GetBody()->SetIsKinematic(true);
  large.GetTransform().SetPosition({4, 8, 8});
  engine.RunFrames(3);
  EXPECT_FALSE(large.downScaled);
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(large.GetTransform().GetLocalScale().x, 4.0f);
}

TEST_F(MagTubeTest, ReleasingFreesEveryBeadOfTheLevelAndRestoresTheirDrag) {
  for (BallController* b : gm->balls) b->GetBody()->SetDrag(9);
  MoveTubeTo({0, 0, -7});
  RunSeconds(0.1);
  Press();
  BallController& red = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(1.2);
  ASSERT_TRUE(red.isKinematic);
  Release();
  for (BallController* b : gm->balls) {
    EXPECT_EQ(b->GetTransform().GetParent(), &Board().GetTransform());
    EXPECT_EQ(b->GetBody()->GetDrag(), Tube().defaultDrag);
    EXPECT_FALSE(b->isKinematic);
    EXPECT_FALSE(b->GetBody()->IsKinematic());
  }
  EXPECT_EQ(red.GetGameObject().GetLayer(), kFreeBeadLayer);
  RunSeconds(1.0);
  EXPECT_LT(red.GetTransform().GetPosition().y, 1.5f) << "it falls out of the tube";
}

// A bead on its way back from the floor is moved there kinematic: freed by a lift, it would
// gather the fall of the whole move and slam onto the board when the move ends.
TEST_F(MagTubeTest, ALiftLeavesABeadThatIsBeingCarriedBackToItsMove) {
  // One bead lying loose, one held by the tube when it escapes (still in the capture list).
  BallController& loose = Place(kBlue, false, {0, 0.5f, 7});
  MoveTubeTo({0, 0, -7});
  Press();
  BallController& held = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.3);
  ASSERT_TRUE(Held(held));
  for (BallController* escaped : {&loose, &held}) {
    escaped->isInAHomeCompartment = false;
    escaped->ReturnBallToBoard(0);
  }
  RunSeconds(0.2);
  ASSERT_TRUE(held.GetBody()->IsKinematic() && loose.GetBody()->IsKinematic()) << "on their way back";
  ASSERT_TRUE(Captured(held));
  Release();
  for (BallController* escaped : {&loose, &held}) {
    EXPECT_TRUE(escaped->GetBody()->IsKinematic());
    EXPECT_EQ(escaped->GetTransform().GetParent(), nullptr);
  }
  while (loose.ballIsReturningToBoard || held.ballIsReturningToBoard) engine.RunFrames(1);
  for (BallController* escaped : {&loose, &held}) {
    EXPECT_GT(escaped->GetTransform().GetPosition().y, 3.0f) << "it arrives at height 4";
    EXPECT_GT(escaped->GetBody()->GetVelocity().y, -5.0f) << "and falls from there at rest";
    // Freed by the lift like every other bead: it no longer passes the board's rim.
    EXPECT_EQ(escaped->GetGameObject().GetLayer(), kFreeBeadLayer);
    EXPECT_EQ(escaped->GetBody()->GetDrag(), Tube().defaultDrag);
  }
}

TEST_F(MagTubeTest, DraggingFarStopsAtTheBounds) {
  struct Case {
    Vec2 drag;
    float x, z;
  };
  for (const Case& c : {Case{{5000, 0}, 5, -7}, Case{{0, -5000}, 5, -10}, Case{{-9000, 9000}, -5, 10}}) {
    Press();
    script.Drag({cursor, cursor + c.drag}, 20).Release();
    engine.RunFrames(21);
    cursor = cursor + c.drag;
    const Vec3 p = Tube().GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.z, c.z);
    EXPECT_FLOAT_EQ(p.y, 6);
  }
}

TEST_F(MagTubeTest, MouseMovementUsesTheScreenRatiosAndTheMultiplier) {
  Press();
  script.Drag({cursor, cursor + Vec2{100, 48}}, 10);
  engine.RunFrames(10);
  const Vec3 p = Tube().GetTransform().GetPosition();
  EXPECT_NEAR(p.x, 100 / kPixelsPerUnit, 1e-3f);  // 2.08 units
  EXPECT_NEAR(p.z, -7 + 1.0f, 1e-3f);
  // Without the pointer held, moving the mouse moves nothing.
  Release();
  script.Drag({cursor + Vec2{100, 48}, cursor}, 10);
  engine.RunFrames(10);
  EXPECT_NEAR(Tube().GetTransform().GetPosition().x, p.x, 1e-4f);
}

TEST_F(MagTubeTest, APressThatJumpedMovesTheTubeOnlyByTheDragAfterIt) {
  script.MoveTo(cursor);
  engine.RunFrames(1);
  // An emulated mouse or a pen reports its press far from where the pointer was last seen.
  const Vec2 pressedAt = cursor + Vec2{-300, 150};
  script.Press(pressedAt).Drag({pressedAt, pressedAt + Vec2{96, 0}}, 8);
  engine.RunFrames(9);
  const Vec3 p = Tube().GetTransform().GetPosition();
  EXPECT_NEAR(p.x, 96 / kPixelsPerUnit, 1e-3f);
  EXPECT_NEAR(p.z, -7, 1e-3f);
}

TEST_F(MagTubeTest, TouchMovementFollowsTheFirstFingersMoves) {
  input.SetTouchSupported(true);
  script.TouchBegin(1, cursor).TouchDrag(1, {cursor, cursor + Vec2{-96, 0}}, 8);
  engine.RunFrames(9);
  EXPECT_NEAR(Tube().GetTransform().GetPosition().x, -2.0f, 1e-3f);
  script.TouchEnd(1);
  engine.RunFrames(2);
}

// A window can be resized during play: the same gesture over the board (the same share of the
// screen) moves the tube as far on the new size as on the old, in both directions, as it
// would on a phone of that size from the start.
TEST_F(MagTubeTest, AfterAResizeTheSameShareOfTheScreenMovesTheTubeAsFar) {
  struct Size {
    int width, height;
  };
  const Vec2 share{0.08f, 0.02f};  // of the screen's width and height
  const Vec3 travel{share.x * 1242 / kPixelsPerUnit, 0, share.y * 2688 / kPixelsPerUnit};
  for (const Size size : {Size{1242, 2688}, Size{540, 1170}, Size{472, 1024}, Size{1280, 720}, Size{1242, 2688}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    script.Resize(size.width, size.height);
    engine.RunFrames(1);
    MoveTubeTo({0, 0, -7});
    const Vec2 from{0.5f * size.width, 0.5f * size.height};
    const Vec2 by{share.x * size.width, share.y * size.height};
    script.MoveTo(from).Press(from).Drag({from, from + by}, 10).Release();
    engine.RunFrames(13);
    const Vec3 p = Tube().GetTransform().GetPosition();
    EXPECT_NEAR(p.x, travel.x, 1e-3f);
    EXPECT_NEAR(p.z, -7 + travel.z, 1e-3f);
  }
}

/// Frame times of a window: a steady rate, or 60 a second with one long hitch in the middle.
struct FramePace {
  const char* name;
  double seconds;      ///< of each frame
  int hitchFrame = -1;  ///< this frame takes `hitchSeconds` instead
  double hitchSeconds = 0;
};

// The same finger gesture (the same path in the same half second of the wall clock) moves the
// tube the same at every frame rate, and a hitch does not throw it: the tube follows the
// finger's travel, not the finger's travel times each frame's length.
TEST_F(MagTubeTest, TheSameGestureMovesTheTubeTheSameAtEveryFrameRate) {
  const Vec2 gesture{96, 48};  // 2 units right and 1 up at 60 frames per second
  const double gestureSeconds = 0.5;
  for (const bool touch : {false, true}) {
    input.SetTouchSupported(touch);
    for (const FramePace& pace : {FramePace{"30 fps", 1.0 / 30}, FramePace{"60 fps", 1.0 / 60},
                                  FramePace{"144 fps", 1.0 / 144}, FramePace{"60 fps, a hitch", 1.0 / 60, 12, 0.2}}) {
      SCOPED_TRACE(std::string(pace.name) + (touch ? ", touch" : ", mouse"));
      MoveTubeTo({0, 0, -7});
      if (touch) {
        script.TouchBegin(1, cursor);
        engine.RunFrames(1);
      } else {
        Press();
      }
      // The finger moves at a steady speed over the wall clock; each frame sees where it is now.
      double t = 0;
      for (int frame = 0; t < gestureSeconds - 1e-9; ++frame) {
        const double dt = frame == pace.hitchFrame ? pace.hitchSeconds : pace.seconds;
        t = std::min(gestureSeconds, t + dt);
        const Vec2 at = cursor + gesture * static_cast<float>(t / gestureSeconds);
        touch ? script.TouchMove(1, at) : script.MoveTo(at);
        engine.Frame(dt);
      }
      touch ? script.TouchEnd(1) : script.Release();
      engine.RunFrames(1);
      cursor = cursor + gesture;
      const Vec3 p = Tube().GetTransform().GetPosition();
      EXPECT_NEAR(p.x, 0 + gesture.x / kPixelsPerUnit, 1e-3f);
      EXPECT_NEAR(p.z, -7 + gesture.y / kPixelsPerUnit, 1e-3f);
    }
  }
}

/// The ways a panel covers the board: the skins panel's flag, and any live ScreenCover
/// (a full-screen panel of the host or of the game).
enum class Cover { SkinsPanelOpen, ScreenCoverLive };

class MagTubeCoverTest : public MagTubeTest, public ::testing::WithParamInterface<Cover> {
 protected:
  void SetCovered(bool covered) {
    if (GetParam() == Cover::SkinsPanelOpen) {
      gm->UIOpen = covered;
      return;
    }
    if (!panel_) panel_ = engine.GetScene().CreateObject("FullScreenPanel");
    if (!panel_->GetComponent<ScreenCover>()) panel_->AddComponent<ScreenCover>();
    panel_->SetActive(covered);
  }
  GameObject* panel_ = nullptr;
};

TEST_P(MagTubeCoverTest, UnderACoverTheTubeNeitherMovesNorTakesButALiftFrees) {
  MoveTubeTo({0, 0, -7});
  BallController& inside = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.1);
  SetCovered(true);
  Press();
  EXPECT_FALSE(Held(inside)) << "no taking on press";
  script.Drag({cursor, cursor + Vec2{200, 0}}, 5);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(Tube().GetTransform().GetPosition().x, 0);
  cursor = cursor + Vec2{200, 0};
  // The enter handler still takes beads while the pointer is held.
  BallController& entering = Place(kRed, false, {0.4f, 0.5f, -7.3f});
  engine.RunFrames(3);
  EXPECT_TRUE(Held(entering));
  Release();
  EXPECT_FALSE(Held(entering)) << "a lift frees what the tube holds, covered or not";
  // Uncovered, the same drag moves the tube.
  SetCovered(false);
  Press();
  script.Drag({cursor, cursor - Vec2{200, 0}}, 5);
  engine.RunFrames(5);
  EXPECT_NEAR(Tube().GetTransform().GetPosition().x, -200 / kPixelsPerUnit, 1e-3f);
  Release();
  EXPECT_FALSE(Held(entering));
}

INSTANTIATE_TEST_SUITE_P(Covers, MagTubeCoverTest,
                         ::testing::Values(Cover::SkinsPanelOpen, Cover::ScreenCoverLive),
                         [](const auto& testCase) {
                           return testCase.param == Cover::SkinsPanelOpen ? "SkinsPanelOpen"
                                                                       : "ScreenCoverLive";
                         });

TEST_F(MagTubeTest, ASwitchedOffTubeCapturesNothingButStillReleasesLeavers) {
  MoveTubeTo({0, 0, -7});
  Press();
  BallController& red = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.3);
  ASSERT_TRUE(Held(red));
  Tube().SetMagTubeOff();
  EXPECT_TRUE(Tube().MagTubeIsOff);
  EXPECT_TRUE(Tube().capturedBalls.empty());
  EXPECT_FALSE(red.captured);
  EXPECT_EQ(red.GetTransform().GetParent(), &Board().GetTransform());
  for (MeshRenderer* m : Tube().colorMeshes) EXPECT_EQ(m->GetSharedMaterial(), Tube().OffMaterial);
  BallController& another = Place(kRed, false, {0.5f, 0.5f, -7});
  RunSeconds(0.2);
  EXPECT_FALSE(another.captured);
  EXPECT_FALSE(Held(another));
  // Leaving the volume still hands a bead back.
  red.GetBody()->SetIsKinematic(true);
  red.isKinematic = true;
  red.GetTransform().SetPosition({4, 3, 8});
  engine.RunFrames(3);
  EXPECT_FALSE(red.isKinematic);
  EXPECT_EQ(red.GetBody()->GetDrag(), Tube().defaultDrag);
  Tube().SetMagTubeColor(kRed);
  EXPECT_FALSE(Tube().MagTubeIsOff);
}

TEST_F(MagTubeTest, ClearingTheCaptureListKeepsLayersAndDrag) {
  MoveTubeTo({0, 0, -7});
  Press();
  BallController& red = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.3);
  ASSERT_TRUE(Held(red));
  Tube().ClearCapturedBalls();
  EXPECT_TRUE(Tube().capturedBalls.empty());
  EXPECT_FALSE(red.captured);
  EXPECT_EQ(red.GetTransform().GetParent(), &Board().GetTransform());
  EXPECT_EQ(red.GetGameObject().GetLayer(), kHeldBeadLayer);
  EXPECT_EQ(red.GetBody()->GetDrag(), Tube().capturedDrag);
}

TEST_F(MagTubeTest, ABeadDestroyedInsideTheVolumeLeavesTheCaptureList) {
  MoveTubeTo({0, 0, -7});
  BallController& red = Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.1);
  ASSERT_TRUE(Captured(red));
  engine.GetScene().Destroy(&red.GetGameObject());
  EXPECT_FALSE(Captured(red));
  gm->balls.erase(std::find(gm->balls.begin(), gm->balls.end(), &red));
  BallController& other = Place(kRed, false, {0.3f, 0.5f, -7});
  engine.RunFrames(3);
  ASSERT_TRUE(Captured(other));
  for (BallController* b : Tube().capturedBalls) {
    EXPECT_NE(std::find(gm->balls.begin(), gm->balls.end(), b), gm->balls.end()) << "a live bead";
  }
  Tube().ClearCapturedBalls();
  EXPECT_FALSE(other.captured);
  EXPECT_TRUE(Tube().capturedBalls.empty());
}

TEST_F(MagTubeTest, TheSuctionRadiusDecidesWhichBeadsAreCaptured) {
  MoveTubeTo({0, 0, -7});
  BallController& red = Place(kRed, false, {1.5f, 0.5f, -7});
  RunSeconds(0.1);
  ASSERT_TRUE(Captured(red)) << "inside the laid-out radius";
  Tube().SetSuctionTriggerRadius(0.3f);
  RunSeconds(0.1);
  EXPECT_FALSE(Captured(red)) << "the narrower volume let it go";
  Tube().SetSuctionTriggerRadius(1.6f);
  RunSeconds(0.1);
  EXPECT_TRUE(Captured(red));
}

// The tube hovers six units over the floor, and the camera looks down at a slant: the beads
// it pulls lie well off its picture on the screen (at a phone's size some 60 pixels nearer
// the player), so a player who puts the tube's picture over a bead lifts nothing. A disc on
// the floor right below the tube, as wide as its suction volume, shows the spot it pulls from.
TEST_F(MagTubeTest, TheFloorShowsWhereTheTubePulls) {
  const Transform* mark = nullptr;
  for (const Transform* child : Tube().GetTransform().GetChildren()) {
    if (child->GetGameObject().GetName() == "SuctionMark") mark = child;
  }
  ASSERT_NE(mark, nullptr) << "nothing shows where the tube pulls";
  const float radius = Tube().suctionTrigger->GetRadius();
  EXPECT_NEAR(mark->GetLocalScale().x / 2, radius, 1e-4f);
  EXPECT_NEAR(mark->GetLocalScale().z / 2, radius, 1e-4f);
  // It goes wherever a drag takes the tube, on the floor.
  Press();
  script.Drag({cursor, cursor + Vec2{-150, 200}}, 20);
  engine.RunFrames(21);
  const Vec3 tube = Tube().GetTransform().GetPosition(), at = mark->GetPosition();
  ASSERT_LT(tube.x, -2.0f) << "the drag did not move the tube";
  EXPECT_NEAR(at.x, tube.x, 1e-4f);
  EXPECT_NEAR(at.z, tube.z, 1e-4f);
  EXPECT_NEAR(at.y, 0, 0.05f) << "off the floor";
  Release();
  // Nor does it go up with the tube as the tube drops into view at a level's start.
  Tube().GetTransform().SetPosition(tube + Vec3{0, 10, 0});
  engine.RunFrames(1);
  EXPECT_NEAR(mark->GetPosition().y, 0, 0.05f) << "in the air over the board";
  Tube().GetTransform().SetPosition(tube);
  // A bead on the disc is in the tube's reach; one beside it is not.
  const struct { float share; bool reached; } beads[] = {{0, true}, {0.8f, true}, {1.5f, false}};
  for (const auto& bead : beads) {
    BallController& red = Place(kRed, false, {tube.x + bead.share * radius, 0.5f, tube.z});
    RunSeconds(0.1);
    EXPECT_EQ(Captured(red), bead.reached) << bead.share << " of the disc's radius from its middle";
    red.GetTransform().SetPosition({4, 0.5f, -8});
    RunSeconds(0.1);
  }
}

// At a level's start the tube drops into view from high above; its mark stays on the floor
// in every frame drawn (it rose with the tube, a disc in the air near the camera, in the
// frame the tube appeared and while the drop ran after the tube's own update).
TEST_F(MagTubeTest, TheMarkStaysOnTheFloorWhileTheTubeDropsIn) {
  ResetLevel();
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 40));
  const Transform* mark = Tube().suctionMark;
  ASSERT_NE(mark, nullptr);
  bool dropping = false;
  for (int frame = 0; frame < FramesFor(1.7); ++frame) {
    engine.RunFrames(1);
    if (!Tube().GetGameObject().IsActiveInHierarchy()) continue;
    const float up = Tube().GetTransform().GetPosition().y - Tube().height;
    dropping = dropping || up > 1;
    EXPECT_NEAR(mark->GetPosition().y, MagTubeController::kSuctionMarkHeight, 1e-3f)
        << "frame " << frame << ", the tube " << up << " over its hover height";
  }
  EXPECT_TRUE(dropping) << "the tube did not drop in";
}

TEST_F(MagTubeTest, HeldBeadsPassTheBoundaryButHitEverythingElse) {
  EXPECT_FALSE(physics.GetLayerCollision(kHeldBeadLayer, kBoundaryLayer));
  EXPECT_TRUE(physics.GetLayerCollision(kHeldBeadLayer, kFreeBeadLayer));
  EXPECT_TRUE(physics.GetLayerCollision(kHeldBeadLayer, 0));
  EXPECT_TRUE(physics.GetLayerCollision(kFreeBeadLayer, kBoundaryLayer));
  EXPECT_TRUE(physics.GetLayerCollision(kHeldBeadLayer, kHeldBeadLayer));
}

TEST_F(MagTubeTest, AHeldBeadIsCarriedAndDropsWhereTheFingerLifts) {
  MoveTubeTo({-2, 0, -8});
  RunSeconds(0.1);
  Press();
  BallController& red = Place(kRed, false, {-2, 0.5f, -8});
  RunSeconds(1.2);
  ASSERT_TRUE(Held(red));
  // 13 units up the board, into the red compartment.
  script.Drag({cursor, cursor + Vec2{2 * kPixelsPerUnit, 13 * kPixelsPerUnit}}, 60);
  engine.RunFrames(60);
  RunSeconds(0.3);
  Release();
  RunSeconds(1.0);
  const Vec3 p = red.GetTransform().GetPosition();
  // It hangs off the tube's axis by up to the suction radius and may roll a little.
  EXPECT_NEAR(p.x, 0, 2.0f);
  EXPECT_NEAR(p.z, 5, 2.0f);
  EXPECT_TRUE(red.isHome);
}

// The count shows while beads are held: once they are dropped (the finger lifts) or let go at
// a switch-off, no stale number stays over the tube (nor into the next level).
TEST_F(MagTubeTest, TheHeldCountGoesWhenTheBeadsHaveLeftTheTube) {
  const auto count = [this] {
    const TextMesh& text = *Tube().holdingCountText;
    return text.GetGameObject().IsActiveSelf() ? text.GetText() : std::string("(none)");
  };
  MoveTubeTo({-2, 0, -8});
  RunSeconds(0.1);
  Press();
  Place(kRed, false, {-2, 0.5f, -8});
  RunSeconds(1.2);
  int held = 0;
  for (const BallController* b : gm->balls) held += Held(*b) ? 1 : 0;
  ASSERT_GE(held, 1);
  ASSERT_EQ(count(), std::to_string(held));
  script.Drag({cursor, cursor + Vec2{2 * kPixelsPerUnit, 13 * kPixelsPerUnit}}, 60);
  engine.RunFrames(60);
  Release();
  RunSeconds(1.0);
  EXPECT_EQ(count(), "(none)") << "lifted, it holds nothing";

  MoveTubeTo({0, 0, -7});
  Press();
  Place(kRed, false, {0, 0.5f, -7});
  RunSeconds(0.3);
  ASSERT_NE(count(), "(none)");
  Tube().SetMagTubeOff();
  EXPECT_EQ(count(), "(none)") << "switched off, it holds nothing";
}

// The number over the tube is the beads it holds: beads of other colors and home beads in
// its volume are not held, and beads taken at the press count at once.
TEST_F(MagTubeTest, TheCountShowsTheBeadsHeldNotTheOthersInTheVolume) {
  const auto count = [this] {
    const TextMesh& text = *Tube().holdingCountText;
    return text.GetGameObject().IsActiveSelf() ? text.GetText() : std::string("(none)");
  };
  const auto held = [this] {
    int n = 0;
    for (const BallController* b : gm->balls) n += Held(*b) ? 1 : 0;
    return n > 0 ? std::to_string(n) : std::string("(none)");
  };
  MoveTubeTo({0, 0, -7});
  RunSeconds(0.1);
  Place(kBlue, false, {0.4f, 0.5f, -7});
  Place(kBlue, false, {-0.4f, 0.5f, -6.7f});
  Place(kRed, false, {0, 0.5f, -7.4f});
  RunSeconds(0.2);
  ASSERT_GE(Tube().capturedBalls.size(), 3u);
  EXPECT_EQ(count(), "(none)") << "nothing held before the press";
  Press();
  EXPECT_EQ(held(), "1");
  EXPECT_EQ(count(), "1") << "the bead taken at the press";
  Place(kRed, false, {0.3f, 0.5f, -7.3f});
  engine.RunFrames(3);
  EXPECT_EQ(held(), "2");
  EXPECT_EQ(count(), "2") << "not the blue beads beside them";
  // A home bead of the tube's color that enters flashes and is not taken, nor counted.
  MoveTubeTo({0, 0, 5});
  Place(kRed, true, {0.2f, 0.5f, 5});
  engine.RunFrames(3);
  EXPECT_EQ(count(), held());
  Release();
  EXPECT_EQ(count(), "(none)");
}

}  // namespace
}  // namespace mb::test

namespace mb::test {
namespace {

// The held count reads: white digits on the dark badge on top of the tube, above its glass,
// on every tube of the content.
TEST_F(MagTubeTest, TheHeldCountSitsOnADarkBadgeAboveTheTubesTop) {
  for (MagTubeController* tube : gm->magTubes) {
    ASSERT_NE(tube->holdingCountText, nullptr);
    const Transform* badge = tube->holdingCountText->GetTransform().FindChild("holdingCountBadge");
    ASSERT_NE(badge, nullptr);
    const Vec3 badgeAt = tube->GetTransform().InverseTransformPoint(badge->GetPosition());
    const auto* disc = badge->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(disc, nullptr);
    EXPECT_GE(ContrastRatio(tube->holdingCountText->GetColor(), disc->GetSharedMaterial()->mainColor),
              kReadableContrast);
    const float textY = tube->holdingCountText->GetTransform().GetLocalPosition().y;
    EXPECT_GT(textY, badgeAt.y);
    for (const Transform* t : tube->GetTransform().GetChildren()) {
      const auto* part = t->GetGameObject().GetComponent<MeshRenderer>();
      if (!part) continue;
      const float half = t->GetLocalScale().y * (part->mesh == "cylinder" ? 1.0f : 0.5f);
      EXPECT_GE(badgeAt.y, t->GetLocalPosition().y + half) << "not inside the glass";
    }
  }
}

}  // namespace
}  // namespace mb::test

namespace mb::test {
namespace {

void CollectRenderers(const Transform& t, const Transform* skip, std::vector<const MeshRenderer*>& out) {
  if (&t == skip) return;
  if (const auto* renderer = t.GetGameObject().GetComponent<MeshRenderer>()) out.push_back(renderer);
  for (const Transform* child : t.GetChildren()) CollectRenderers(*child, skip, out);
}

// The tube and its count badge are drawn large (a tablet shows the glass 90 pixels across):
// they ask for the smooth detail, while beads keep the coarse one that crowds need.
TEST_F(MagTubeTest, TheTubeAndItsBadgeAreDrawnSmoothAndTheBeadsAreNot) {
  for (MagTubeController* tube : gm->magTubes) {
    std::vector<const MeshRenderer*> parts;
    const Transform* copy = tube->SkinObjectContainer ? &tube->SkinObjectContainer->GetTransform() : nullptr;
    CollectRenderers(tube->GetTransform(), copy, parts);
    ASSERT_GE(parts.size(), 4u) << tube->GetGameObject().GetName();
    for (const MeshRenderer* part : parts) {
      EXPECT_TRUE(part->smooth) << part->GetGameObject().GetName() << " (" << part->mesh << ")";
    }
  }
  for (BallController* bead : gm->balls) {
    std::vector<const MeshRenderer*> parts;
    CollectRenderers(bead->GetTransform(), nullptr, parts);
    for (const MeshRenderer* part : parts) EXPECT_FALSE(part->smooth) << part->mesh;
  }
}

}  // namespace
}  // namespace mb::test
