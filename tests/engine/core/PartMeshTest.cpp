// A model part names a mesh and a pose: a torus part a mesh of its own size (shared by every
// part of that size), a star part the built-in star turned into the part's xy plane.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/PartMesh.h"
#include "tests/support/VecExpect.h"

namespace mb {
namespace {

void ExpectNear(Vec3 a, Vec3 b) { test::ExpectNear(a, b, 1e-5f); }

TEST(PartMeshTest, ATorusPartDrawsAMeshOfItsOwnSizeUnscaled) {
  const PartMesh ring = PartMeshOf("torus", {90, 0, 0}, {0.5f, 0.5f, 0.1f});
  EXPECT_EQ(ring.mesh, PartMeshOf("torus", {0, 30, 0}, {0.5f, 0.5f, 0.1f}).mesh) << "one size, one mesh";
  EXPECT_NE(ring.mesh, PartMeshOf("torus", {}, {0.5f, 0.5f, 0.22f}).mesh);
  EXPECT_EQ(ring.mesh, PartMeshOf("torus", {}, {-0.5f, 0.5f, 0.1f}).mesh) << "a mirrored ring is the same ring";
  ExpectNear(ring.scale, Vec3::One());
  const std::optional<Vec3> size = SizedTorusSize(ring.mesh);
  ASSERT_TRUE(size);
  ExpectNear(*size, {0.5f, 0.5f, 0.1f});
}

TEST(PartMeshTest, OnlyWellFormedSizedTorusIdsNameASize) {
  for (const char* id : {"torus", "donut", "star", "torus:", "torus:1,2", "torus:1,2,3,4",
                         "torus:1,2,3x", "torus:1;2;3", "torus:-1,1,1", "torus:0,1,1",
                         "torus:nan,1,1", "torus:inf,1,1", "model:torus:1,1,1"}) {
    EXPECT_FALSE(SizedTorusSize(id)) << id;
  }
  EXPECT_TRUE(SizedTorusSize("torus:1,0.5,0.25"));
}

TEST(PartMeshTest, AStarPartLiesInItsXyPlanePointingUp) {
  const PartMesh star = PartMeshOf("star", {}, {0.5f, 0.6f, 0.2f});
  EXPECT_EQ(star.mesh, "star");
  // The built-in star is flat on y with a point towards +z.
  const Vec3 point = star.rotation * Vec3{0, 0, star.scale.z * 0.5f};
  const Vec3 thickness = star.rotation * Vec3{0, star.scale.y * kStarMeshThickness, 0};
  const Vec3 side = star.rotation * Vec3{star.scale.x, 0, 0};
  ExpectNear(point, {0, 0.3f, 0});
  EXPECT_NEAR(std::fabs(thickness.z), 0.2f, 1e-5f);
  EXPECT_NEAR(std::fabs(thickness.x) + std::fabs(thickness.y), 0, 1e-5f);
  ExpectNear(side, {0.5f, 0, 0});
}

TEST(PartMeshTest, OtherPartsKeepTheirMeshAndScale) {
  const PartMesh cube = PartMeshOf("cube", {0, 0, 90}, {1, 2, 3});
  EXPECT_EQ(cube.mesh, "cube");
  ExpectNear(cube.scale, {1, 2, 3});
  ExpectNear(cube.rotation * Vec3{1, 0, 0}, Quat::Euler(0, 0, 90) * Vec3{1, 0, 0});
}

}  // namespace
}  // namespace mb
