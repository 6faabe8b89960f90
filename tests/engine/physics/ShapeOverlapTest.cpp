// Exact overlap of placed shapes: the closed-form box test against a table of poses,
// including the cases only an edge-against-edge axis separates; the box and capsule-box tests
// against Bullet's GJK on random poses.

#include <memory>

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/Random.h"
#include "engine/physics/ShapeOverlap.h"

namespace mb {
namespace {

// Takes half extents, so Box(1, 1, 1) reaches from -1 to 1 on each axis.
ShapeGeometry Box(float hx, float hy, float hz) {
  ShapeGeometry g;
  g.kind = ShapeKind::Box;
  g.halfExtents = btVector3(hx, hy, hz);
  return g;
}

// Without an axis and angle the pose is a pure shift. The axis need not have unit length, but it
// must not be zero, since Bullet divides by its length.
btTransform Pose(btVector3 at, btVector3 axis = {0, 1, 0}, float radians = 0) {
  return btTransform(btQuaternion(axis, radians), at);
}

// One row of a pose table: the first shape stands unturned at the origin and only the second is
// placed by poseB. The capsule table uses it too, with poseB placing the capsule.
struct BoxCase {
  const char* name;
  btTransform poseB;
  bool overlap;
};

TEST(ShapeOverlap, BoxAgainstBoxMatchesTheGeometry) {
  const ShapeGeometry unit = Box(1, 1, 1);
  const float quarter = SIMD_PI / 4;
  // Unturned unit boxes meet at a centre distance of 2 on x. Turned 45 degrees about y, the second
  // box reaches 1.414 towards the first, so the limit grows to 2.414: 2.3 overlaps and 2.5 does
  // not.
  const BoxCase cases[] = {
      {"same place", Pose({0, 0, 0}), true},
      {"overlapping on x", Pose({1.9f, 0, 0}), true},
      {"apart on x", Pose({2.1f, 0, 0}), false},
      {"turned 45 degrees, corner reaches in", Pose({2.3f, 0, 0}, {0, 1, 0}, quarter), true},
      {"turned 45 degrees, corner short", Pose({2.5f, 0, 0}, {0, 1, 0}, quarter), false},
      {"inside a large box", Pose({0.2f, -0.3f, 0.1f}, {1, 0, 0}, 0.7f), true},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ShapeGeometry other = Box(1, 1, 1);
    // A placed shape holds a pointer to its geometry, so the geometry has to outlive it.
    const PlacedShape a{&unit, nullptr, Pose({0, 0, 0})};
    const PlacedShape b{&other, nullptr, c.poseB};
    EXPECT_EQ(ShapesOverlap(a, b), c.overlap);
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(ShapesOverlap(b, a), c.overlap);
  }
}

TEST(ShapeOverlap, ThinBeadBoxInsideAndOutsideACompartment) {
  const ShapeGeometry compartment = Box(2.4f, 1.5f, 4.9f);
  const ShapeGeometry coin = Box(0.46f, 0.46f, 0.2f);
  const PlacedShape home{&compartment, nullptr, Pose({0, 0, 0})};
  // The coin lies wholly inside here, so no surfaces cross: containment has to count as overlap.
  EXPECT_TRUE(ShapesOverlap(home, {&coin, nullptr, Pose({1.0f, 0.3f, 2.0f}, {0, 0, 1}, 0.4f)}));
  // The coin straddles the side wall: it starts at x = 2.6 - 0.46 = 2.14, short of the wall at
  // 2.4. In the next check it starts at y = 2.1 - 0.46 = 1.64, above the top at 1.5.
  EXPECT_TRUE(ShapesOverlap(home, {&coin, nullptr, Pose({2.6f, 0.3f, 0}, {0, 1, 0}, 0)}));
  EXPECT_FALSE(ShapesOverlap(home, {&coin, nullptr, Pose({0, 2.1f, 0}, {1, 0, 0}, 0)}));
}

// The half length runs from the middle to a cap's centre, so the capsule reaches halfLength +
// radius along its axis: 2.5 for the upright one below.
ShapeGeometry Capsule(float radius, float halfLength, int axis) {
  ShapeGeometry g;
  g.kind = ShapeKind::Capsule;
  g.radius = radius;
  g.halfLength = halfLength;
  g.axis = axis;
  return g;
}

TEST(ShapeOverlap, CapsuleAgainstBoxMatchesTheGeometry) {
  const ShapeGeometry box = Box(1, 1, 1);
  const ShapeGeometry upright = Capsule(0.5f, 2, 1);
  const float quarter = SIMD_PI / 4;
  // The capsule overlaps when its inner segment comes within 0.5 of the box. Over the corner at
  // (1.3, 3.3, 1.3) the segment ends at y = 1.3, leaving 0.3 on each axis, a distance of 0.52:
  // apart. Across the edge at 1.4 the distance is 0.8 / 1.414 = 0.57, and at 1.3 it is 0.42.
  const BoxCase cases[] = {
      {"through the box", Pose({0, 0, 0}), true},
      {"beside a face, apart", Pose({1.6f, 0, 0}), false},
      {"beside a face, reaching in", Pose({1.4f, 0, 0}), true},
      {"cap above the top, apart", Pose({0, 3.6f, 0}), false},
      {"cap into the top", Pose({0, 3.4f, 0}), true},
      {"cap over a corner, apart", Pose({1.3f, 3.3f, 1.3f}), false},
      {"cap over a corner, reaching in", Pose({1.2f, 3.1f, 1.2f}), true},
      {"lying over the top, apart", Pose({1.3f, 1.6f, 0}, {0, 0, 1}, 2 * quarter), false},
      {"lying over the top, reaching in", Pose({1.3f, 1.4f, 0}, {0, 0, 1}, 2 * quarter), true},
      {"across an edge, apart", Pose({1.4f, 1.4f, 0}, {0, 0, 1}, quarter), false},
      {"across an edge, reaching in", Pose({1.3f, 1.3f, 0}, {0, 0, 1}, quarter), true},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlacedShape a{&box, nullptr, Pose({0, 0, 0})};
    const PlacedShape b{&upright, nullptr, c.poseB};
    EXPECT_EQ(ShapesOverlap(a, b), c.overlap);
    EXPECT_EQ(ShapesOverlap(b, a), c.overlap);
  }
}

/// Signed distance of two convex shapes by Bullet's GJK/EPA, the reference for the closed forms.
float GjkDistance(const btConvexShape& shapeA, const btTransform& pa, const btConvexShape& shapeB,
                  const btTransform& pb) {
  btVoronoiSimplexSolver simplex;
  // GJK alone measures only separated shapes; this solver supplies the depth once they penetrate,
  // which makes the distance negative.
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector detector(&shapeA, &shapeB, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = pa;
  input.m_transformB = pb;
  // The collector starts at a huge distance, so a query that reports no point reads as far apart.
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  return result.m_distance;
}

TEST(ShapeOverlap, BoxAgainstBoxAgreesWithGjkOnRandomPoses) {
  Random random(11);
  int compared = 0, overlapping = 0;
  for (int i = 0; i < 3000; ++i) {
    const ShapeGeometry a = Box(random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f));
    const ShapeGeometry b = Box(random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f));
    const Quat qa = random.Rotation(), qb = random.Rotation();
    const Vec3 at = random.InsideUnitSphere() * 4.0f;
    // The first box stays at the origin but is turned as well, so only the relative offset is
    // drawn while both orientations vary.
    const btTransform pa(btQuaternion(qa.x, qa.y, qa.z, qa.w), btVector3(0, 0, 0));
    const btTransform pb(btQuaternion(qb.x, qb.y, qb.z, qb.w), btVector3(at.x, at.y, at.z));
    const btBoxShape shapeA(a.halfExtents), shapeB(b.halfExtents);
    const float distance = GjkDistance(shapeA, pa, shapeB, pb);
    if (std::abs(distance) < 0.05f) continue;  // the reference's own margin near touching
    ++compared;
    overlapping += distance < 0;
    ASSERT_EQ(ShapesOverlap({&a, nullptr, pa}, {&b, nullptr, pb}), distance < 0) << "pose " << i;
  }
  // Guards against a hollow pass: enough poses must survive the skip above, and both answers must
  // be frequent. With 2800 compared, the overlapping count has to lie between 201 and 2599.
  EXPECT_GT(compared, 2500);
  EXPECT_GT(overlapping, 200);
  EXPECT_LT(overlapping, compared - 200);
}

// Bullet has a separate capsule class for each axis, and the plain one stands along y. Its height
// is measured between the cap centres, hence twice the half length and no radius added.
std::unique_ptr<btConvexShape> BulletCapsule(const ShapeGeometry& g) {
  switch (g.axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfLength);
    case 2: return std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfLength);
    default: return std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfLength);
  }
}

TEST(ShapeOverlap, CapsuleAgainstBoxAgreesWithGjkOnRandomPoses) {
  Random random(17);
  int compared = 0, overlapping = 0;
  for (int i = 0; i < 4000; ++i) {
    const ShapeGeometry box = Box(random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f));
    // The half length may come down to about zero, where the capsule is nearly a ball.
    const ShapeGeometry capsule =
        Capsule(random.Range(0.1f, 1.5f), random.Range(0.0f, 3.0f), random.Range(0, 3));
    const Quat qa = random.Rotation(), qb = random.Rotation();
    const Vec3 at = random.InsideUnitSphere() * 5.0f;
    const btTransform boxPose(btQuaternion(qa.x, qa.y, qa.z, qa.w), btVector3(0, 0, 0));
    const btTransform capsulePose(btQuaternion(qb.x, qb.y, qb.z, qb.w), btVector3(at.x, at.y, at.z));
    const btBoxShape boxShape(box.halfExtents);
    const std::unique_ptr<btConvexShape> capsuleShape = BulletCapsule(capsule);
    const float distance = GjkDistance(boxShape, boxPose, *capsuleShape, capsulePose);
    if (std::abs(distance) < 0.05f) continue;  // the reference's own margin near touching
    ++compared;
    overlapping += distance < 0;
    ASSERT_EQ(ShapesOverlap({&box, nullptr, boxPose}, {&capsule, nullptr, capsulePose}), distance < 0)
        << "pose " << i;
    // The two shapes differ in kind, so the swapped call checks that the order of kinds does not
    // matter either.
    ASSERT_EQ(ShapesOverlap({&capsule, nullptr, capsulePose}, {&box, nullptr, boxPose}), distance < 0)
        << "pose " << i;
  }
  EXPECT_GT(compared, 3300);
  EXPECT_GT(overlapping, 300);
  EXPECT_LT(overlapping, compared - 300);
}

}  // namespace
}  // namespace mb
