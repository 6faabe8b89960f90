// Exact overlap of placed shapes: the closed-form box test against a table of poses,
// including the cases only an edge-against-edge axis separates.

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/core/Random.h"
#include "engine/physics/ShapeOverlap.h"

namespace mb {
namespace {

ShapeGeometry Box(float hx, float hy, float hz) {
  ShapeGeometry g;
  g.kind = ShapeKind::Box;
  g.halfExtents = btVector3(hx, hy, hz);
  return g;
}

btTransform Pose(btVector3 at, btVector3 axis = {0, 1, 0}, float radians = 0) {
  return btTransform(btQuaternion(axis, radians), at);
}

struct BoxCase {
  const char* name;
  btTransform poseB;
  bool overlap;
};

TEST(ShapeOverlap, BoxAgainstBoxMatchesTheGeometry) {
  const ShapeGeometry unit = Box(1, 1, 1);
  const float quarter = SIMD_PI / 4;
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
    const PlacedShape a{&unit, nullptr, Pose({0, 0, 0})};
    const PlacedShape b{&other, nullptr, c.poseB};
    EXPECT_EQ(ShapesOverlap(a, b), c.overlap);
    EXPECT_EQ(ShapesOverlap(b, a), c.overlap);
  }
}

TEST(ShapeOverlap, ThinBeadBoxInsideAndOutsideACompartment) {
  const ShapeGeometry compartment = Box(2.4f, 1.5f, 4.9f);
  const ShapeGeometry coin = Box(0.46f, 0.46f, 0.2f);
  const PlacedShape home{&compartment, nullptr, Pose({0, 0, 0})};
  EXPECT_TRUE(ShapesOverlap(home, {&coin, nullptr, Pose({1.0f, 0.3f, 2.0f}, {0, 0, 1}, 0.4f)}));
  EXPECT_TRUE(ShapesOverlap(home, {&coin, nullptr, Pose({2.6f, 0.3f, 0}, {0, 1, 0}, 0)}));
  EXPECT_FALSE(ShapesOverlap(home, {&coin, nullptr, Pose({0, 2.1f, 0}, {1, 0, 0}, 0)}));
}

/// Signed distance of two boxes by Bullet's GJK/EPA, the reference for the closed form.
float GjkDistance(const ShapeGeometry& a, const btTransform& pa, const ShapeGeometry& b,
                  const btTransform& pb) {
  btBoxShape shapeA(a.halfExtents), shapeB(b.halfExtents);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector detector(&shapeA, &shapeB, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = pa;
  input.m_transformB = pb;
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
    const btTransform pa(btQuaternion(qa.x, qa.y, qa.z, qa.w), btVector3(0, 0, 0));
    const btTransform pb(btQuaternion(qb.x, qb.y, qb.z, qb.w), btVector3(at.x, at.y, at.z));
    const float distance = GjkDistance(a, pa, b, pb);
    if (std::abs(distance) < 0.05f) continue;  // the reference's own margin near touching
    ++compared;
    overlapping += distance < 0;
    ASSERT_EQ(ShapesOverlap({&a, nullptr, pa}, {&b, nullptr, pb}), distance < 0) << "pose " << i;
  }
  EXPECT_GT(compared, 2500);
  EXPECT_GT(overlapping, 200);
  EXPECT_LT(overlapping, compared - 200);
}

}  // namespace
}  // namespace mb
