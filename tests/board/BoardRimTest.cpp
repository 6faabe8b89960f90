// The board's rim keeps free beads on the board, and none can come to rest on its top: a bead
// dropped there (the tube lets go at the edge of its reach, its beads hanging over the rim)
// would lie out of play, neither home nor on the floor that brings escaped beads back. Beads
// the tube lets go at the edge of its reach land on the board, not on the floor.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

constexpr int kPairBoard = 4, kFourBoard = 0, kRoomyPair = 7;
constexpr float kPixelsPerUnit = 60 / 1.25f;  // at 60 frames per second on the reference screen

struct RimSpot {
  const char* wall;
  Vec3 top;      ///< the middle of the wall's top, in the board's frame
  Vec3 outward;  ///< across the wall, away from the board
};

/// The four walls of `def`, each at a point along it away from the corners.
std::vector<RimSpot> Spots(const BoardDef& def) {
  const float x = def.size.x / 2 + def.boundaryThickness / 2;
  const float z = def.size.y / 2 + def.boundaryThickness / 2;
  const float y = def.boundaryHeight;
  return {{"left", {-x, y, 3}, {-1, 0, 0}},
          {"right", {x, y, -6}, {1, 0, 0}},
          {"near", {1.5f, y, -z}, {0, 0, -1}},
          {"far", {-2, y, z}, {0, 0, 1}}};
}

std::string Fixed(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

class BoardRimTest : public BoardFixture {
 protected:
  /// Ten red beads heaped under the tube, taken by a press and carried by a drag that
  /// overshoots `spot` (the tube stops at the edge of its reach), then let go there.
  /// Returns how many it held when it let go.
  int CarryTenAndLetGo(Vec2 spot) {
    Tube().GetTransform().SetPosition({0, 6, -5});
    RunSeconds(0.1);
    int n = 0;
    for (BallController* b : gm->balls) {
      if (b->ballColor != BallColor::Red || n == 10) continue;
      b->GetTransform().SetPosition({-0.6f + 0.4f * (n % 4), 0.5f + 0.6f * (n / 4), -5 + 0.3f * (n % 3)});
      b->GetBody()->SetVelocity({});
      ++n;
    }
    const Vec2 from{600, 1300};
    script.MoveTo(from).Press(from);
    RunSeconds(1.5);
    const MagTubeController& tube = Tube();
    const auto travel = [](float to, float start, float bound) {
      return (to - start) * kPixelsPerUnit * (std::fabs(to) == bound ? 1.3f : 1.0f);
    };
    const Vec2 drag = {travel(spot.x, 0, tube.xBoundaryDistance), travel(spot.y, -5, tube.zBoundaryDistance)};
    script.Drag({from, from + drag}, 40);
    engine.RunFrames(40);
    RunSeconds(0.5);
    const int held = HeldBeads();
    script.Release();
    return held;
  }

  /// A level of the two-compartment board with beads of `shape`, its pour settled.
  void LoadPairLevel(BallShape shape) {
    LevelController level = MakeLevel({BallColor::Red, BallColor::Blue}, kPairBoard, 12);
    level.ballShape = shape;
    LoadLevel(level);
    RunSeconds(1.6);
  }

  /// Puts `bead` at `where` on the board, lying as the board lies, and still.
  void PlaceStill(BallController& bead, Vec3 where) {
    const Transform& board = Board().GetTransform();
    bead.GetTransform().SetPosition(board.TransformPoint(where));
    bead.GetTransform().SetRotation(board.GetRotation());
    bead.GetBody()->SetVelocity({});
    bead.GetBody()->SetAngularVelocity({});
  }

  int HeldBeads() {
    int held = 0;
    for (const Transform* child : Tube().GetTransform().GetChildren()) {
      held += child->GetGameObject().GetComponent<BallController>() != nullptr;
    }
    return held;
  }
};

TEST_F(BoardRimTest, NoBeadComesToRestOnTheRimsTop) {
  const BoardDef& def = BundledContent().boards.at(kPairBoard);
  for (const BallShape shape : {BallShape::Sphere, BallShape::Coin, BallShape::Cube, BallShape::Star}) {
    LoadPairLevel(shape);
    ASSERT_TRUE(gm->gameInProgress);
    const Transform& board = Board().GetTransform();
    for (const RimSpot& spot : Spots(def)) {
      // Let go a little above the rim, lying flat and still, a little off the wall's middle
      // to either side (the wall is half a unit thick).
      for (const float across : {-0.1f, 0.1f}) {
        BallController& bead = *gm->balls.at(0);
        PlaceStill(bead, spot.top + spot.outward * across + Vec3{0, 0.8f, 0});
        RunSeconds(2);
        const float y = board.InverseTransformPoint(bead.GetTransform().GetPosition()).y;
        EXPECT_TRUE(bead.ballIsReturningToBoard || y < def.boundaryHeight)
            << BallShapeName(shape) << " let go " << across << " outward lies on the " << spot.wall
            << " wall's top (height " << y << ")";
      }
    }
    ResetLevel();
  }
}

// Whatever its shape, a bead let go past the rim, as far out as the tube's beads hang, or
// over a corner where two slopes meet, rolls or slides back onto the board.
TEST_F(BoardRimTest, EveryShapeLetGoPastTheRimComesBackOntoTheBoard) {
  const BoardDef& def = BundledContent().boards.at(kPairBoard);
  const float ix = def.size.x / 2, iz = def.size.y / 2, y = def.boundaryHeight + 2.5f;
  const std::vector<Vec3> spots = {{ix + 0.4f, y, 2}, {ix + 1.0f, y, -3}, {-ix - 1.5f, y, 6},
                                   {1, y, iz + 1.2f}, {-2, y, -iz - 0.7f}, {ix + 0.6f, y, iz + 0.6f},
                                   {-ix - 1.1f, y, -iz - 0.4f}};
  for (const BallShape shape : {BallShape::Sphere, BallShape::Capsule, BallShape::Coin, BallShape::Cube,
                                BallShape::Donut, BallShape::Ring, BallShape::Star, BallShape::Cylinder,
                                BallShape::Pyramid}) {
    LoadPairLevel(shape);
    ASSERT_TRUE(gm->gameInProgress);
    const Transform& board = Board().GetTransform();
    for (const Vec3& spot : spots) {
      BallController& bead = *gm->balls.at(0);
      PlaceStill(bead, spot);
      bool carriedBack = false;  // from the floor: it fell past the rim
      for (int frame = 0; frame < FramesFor(3); ++frame) {
        engine.RunFrames(1);
        carriedBack = carriedBack || bead.ballIsReturningToBoard;
      }
      const Vec3 p = board.InverseTransformPoint(bead.GetTransform().GetPosition());
      EXPECT_TRUE(!carriedBack && std::fabs(p.x) < ix && std::fabs(p.z) < iz && p.y > 0 &&
                  p.y < def.boundaryHeight)
          << BallShapeName(shape) << " let go over (" << Fixed(spot.x) << ", " << Fixed(spot.z) << ") lies at ("
          << Fixed(p.x) << ", " << Fixed(p.y) << ", " << Fixed(p.z) << ")"
          << (carriedBack ? ", carried back from the floor" : "");
    }
    ResetLevel();
  }
}

TEST_F(BoardRimTest, BeadsLetGoAtTheEdgeOfTheReachLandOnTheBoard) {
  struct Case {
    int board;
    float beadScale;
    Vec2 spot;  ///< where the tube lets go: x, z at the edge of its reach
  };
  const Vec2 right{5, 5}, left{-5, 5}, far{0, 10}, nearLeft{-2.5f, -10}, farRight{5, 10}, nearRight{5, -10};
  const std::vector<Case> cases = {
      {kPairBoard, 2, right},     {kPairBoard, 2, left},     {kPairBoard, 2, far},
      {kPairBoard, 2, farRight},  {kFourBoard, 2, nearLeft}, {kFourBoard, 2, nearRight},
      {kRoomyPair, 3, right},     {kRoomyPair, 3, far},      {kRoomyPair, 3, farRight},
  };
  for (const Case& c : cases) {
    const BoardDef& def = BundledContent().boards.at(c.board);
    LevelController level = MakeLevel({BallColor::Red, BallColor::Blue}, c.board, 40);
    level.BallScale = c.beadScale;
    LoadLevel(level);
    RunSeconds(1.6);
    ASSERT_TRUE(gm->gameInProgress);
    const int held = CarryTenAndLetGo(c.spot);
    const std::string where = "board " + std::to_string(c.board) + " at (" + Fixed(c.spot.x) +
                              ", " + Fixed(c.spot.y) + ")";
    const Vec3 tube = Tube().GetTransform().GetPosition();
    ASSERT_GE(held, 8) << where;
    ASSERT_FLOAT_EQ(tube.x, c.spot.x) << where;
    ASSERT_FLOAT_EQ(tube.z, c.spot.y) << where;
    RunSeconds(2.5);  // long enough to fall to the floor, not to be carried back from it
    const Transform& board = Board().GetTransform();
    int off = 0;
    for (const BallController* b : gm->balls) {
      const Vec3 p = board.InverseTransformPoint(b->GetTransform().GetPosition());
      const bool onBoard = std::fabs(p.x) < def.size.x / 2 && std::fabs(p.z) < def.size.y / 2 &&
                           p.y > 0 && p.y < def.boundaryHeight;
      off += b->ballIsReturningToBoard || !onBoard;
    }
    EXPECT_EQ(off, 0) << where << ": beads off the board";
    ResetLevel();
  }
}

}  // namespace
}  // namespace mb::test
