// The board's rim keeps free beads on the board, and none can come to rest on its top: a bead
// dropped there (the tube lets go at the edge of its reach, its beads hanging over the rim)
// would lie out of play, neither home nor on the floor that brings escaped beads back.

#include <vector>

#include "engine/physics/Rigidbody.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

constexpr int kPairBoard = 4;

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

using BoardRimTest = BoardFixture;

TEST_F(BoardRimTest, NoBeadComesToRestOnTheRimsTop) {
  const BoardDef& def = BundledContent().boards.at(kPairBoard);
  for (const BallShape shape : {BallShape::Sphere, BallShape::Coin, BallShape::Cube, BallShape::Star}) {
    LevelController level = MakeLevel({BallColor::Red, BallColor::Blue}, kPairBoard, 12);
    level.ballShape = shape;
    LoadLevel(level);
    RunSeconds(1.6);
    ASSERT_TRUE(gm->gameInProgress);
    const Transform& board = Board().GetTransform();
    for (const RimSpot& spot : Spots(def)) {
      // Let go a little above the rim, lying flat and still, a little off the wall's middle
      // to either side (the wall is half a unit thick).
      for (const float across : {-0.1f, 0.1f}) {
        BallController& bead = *gm->balls.at(0);
        bead.GetTransform().SetPosition(board.TransformPoint(spot.top + spot.outward * across + Vec3{0, 0.8f, 0}));
        bead.GetTransform().SetRotation(board.GetRotation());
        bead.GetBody()->SetVelocity({});
        bead.GetBody()->SetAngularVelocity({});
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

}  // namespace
}  // namespace mb::test
