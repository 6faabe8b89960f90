#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/GpuMesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderList.h"

namespace mb {
namespace {

struct Box {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Box Bounds(const MeshData& mesh) {
  Box b;
  for (const MeshVertex& v : mesh.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
  }
  return b;
}

TEST(MeshShapes, EveryTriangleFacesAlongItsNormals) {
  // Culling keeps the faces whose cross product points out; a flipped triangle would show
  // as a hole in the bead. The crowd's lean detail too (MeshCache).
  for (const MeshDetail detail : {MeshDetail{}, MeshDetail{8, 5, true}}) {
    for (const std::string& id : BuiltinMeshIds()) {
      SCOPED_TRACE(id + (detail.lean ? " (lean)" : ""));
      const auto mesh = MakeBuiltinMesh(id, detail);
      ASSERT_TRUE(mesh);
      ASSERT_GT(mesh->GetTriangleCount(), 0u);
      ASSERT_EQ(mesh->indices.size() % 3, 0u);
      for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        ASSERT_LT(*std::max_element(mesh->indices.begin() + static_cast<long>(t),
                                    mesh->indices.begin() + static_cast<long>(t) + 3),
                  mesh->vertices.size());
        const MeshVertex& a = mesh->vertices[mesh->indices[t]];
        const MeshVertex& b = mesh->vertices[mesh->indices[t + 1]];
        const MeshVertex& c = mesh->vertices[mesh->indices[t + 2]];
        const Vec3 face = Cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(Dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
      }
    }
  }
}

double SurfaceArea(const MeshData& mesh) {
  double area = 0;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[t]].position;
    area += Cross(mesh.vertices[mesh.indices[t + 1]].position - a, mesh.vertices[mesh.indices[t + 2]].position - a)
                .Length() / 2;
  }
  return area;
}

TEST(MeshShapes, LeanFlatFacesCoverTheSameSurfaceWithFewerTriangles) {
  // A star's faces are not convex: a triangle across one of its notches would add surface.
  for (const char* id : {"star", "cube", "icosphere", "pyramid"}) {
    SCOPED_TRACE(id);
    const auto full = MakeBuiltinMesh(id);
    const auto lean = MakeBuiltinMesh(id, MeshDetail{.lean = true});
    EXPECT_LE(lean->GetTriangleCount() * 3, full->GetTriangleCount() * 2);
    EXPECT_NEAR(SurfaceArea(*lean), SurfaceArea(*full), 1e-4);
    const Box a = Bounds(*full), b = Bounds(*lean);
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
  }
}

TEST(MeshShapes, ClosedShapesPointTheirNormalsAwayFromTheCentre) {
  for (const char* id : {"sphere", "cube", "capsule", "coin", "icosphere", "cylinder", "pyramid",
                         "star", "cone", "disc"}) {
    SCOPED_TRACE(id);
    const auto mesh = MakeBuiltinMesh(id);
    for (const MeshVertex& v : mesh->vertices) {
      if (v.position.SqrLength() < 1e-6f) continue;
      EXPECT_GE(Dot(v.position, v.normal), -1e-4f);
    }
  }
}

TEST(MeshShapes, SizesMatchTheCommonPrimitives) {
  struct Case {
    const char* id;
    Vec3 min, max;
  };
  const Case cases[] = {
      {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"coin", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
      {"pyramid", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"plane", {-5, 0, -5}, {5, 0, 5}},
      {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
      {"donut", {-0.5f, -0.18f, -0.5f}, {0.5f, 0.18f, 0.5f}},
      {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"disc", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"hemisphere", {-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"softdisc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
      {"softring", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Box b = Bounds(*MakeBuiltinMesh(c.id, {.segments = 32, .rows = 16}));
    // Round shapes touch their box only at some segments; 2% of slack covers that.
    EXPECT_NEAR(b.min.x, c.min.x, 0.02f);
    EXPECT_NEAR(b.min.y, c.min.y, 0.02f);
    EXPECT_NEAR(b.min.z, c.min.z, 0.02f);
    EXPECT_NEAR(b.max.x, c.max.x, 0.02f);
    EXPECT_NEAR(b.max.y, c.max.y, 0.02f);
    EXPECT_NEAR(b.max.z, c.max.z, 0.02f);
  }
}

TEST(MeshShapes, TheConeNarrowsToItsApexAndTheHemisphereIsClosedBelow) {
  const auto cone = MakeBuiltinMesh("cone");
  for (const MeshVertex& v : cone->vertices) {
    const float radius = std::sqrt(v.position.x * v.position.x + v.position.z * v.position.z);
    EXPECT_LE(radius, (0.5f - v.position.y) * 0.5f + 1e-4f) << "outside the cone's side";
  }
  const auto dome = MakeBuiltinMesh("hemisphere");
  int downward = 0;
  for (const MeshVertex& v : dome->vertices) {
    EXPECT_GE(v.position.y, -1e-5f);
    if (v.normal.y < -0.99f) ++downward;
  }
  EXPECT_GT(downward, 3) << "the flat face at y 0 is missing";
}

TEST(MeshShapes, QuadFacesACameraLookingAlongPlusZ) {
  const auto quad = MakeBuiltinMesh("quad");
  for (const MeshVertex& v : quad->vertices) EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
}

// The soft marks lie on a surface: flat, facing up, with no hard edge (their rim fades to
// nothing), round at any size (a 12-sided disc showed its corners on the board), and the
// disc is solid in its middle while the ring is clear there.
TEST(MeshShapes, SoftMarksAreFlatRoundAndFadeToNothingAtTheirRim) {
  for (const char* id : {"softdisc", "softring"}) {
    SCOPED_TRACE(id);
    const auto mesh = MakeBuiltinMesh(id, {.segments = 12});
    ASSERT_TRUE(mesh);
    float middleAlpha = -1, rimAlpha = -1, peak = 0;
    int rimPoints = 0;
    for (const MeshVertex& v : mesh->vertices) {
      EXPECT_EQ(v.position.y, 0);
      EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
      const float r = std::hypot(v.position.x, v.position.z);
      EXPECT_LE(r, 0.5f + 1e-5f);
      peak = std::max(peak, v.color.a);
      if (r > 0.5f - 1e-5f) {
        ++rimPoints;
        rimAlpha = std::max(rimAlpha, v.color.a);
      }
      if (r < 0.3f) middleAlpha = std::max(middleAlpha, v.color.a);
    }
    EXPECT_EQ(rimAlpha, 0) << "a hard edge";
    EXPECT_EQ(peak, 1);
    // A polygon of n corners strays 1 - cos(pi / n) of its radius from the circle: under a
    // fifth of a percent, under a pixel on the largest screen.
    EXPECT_GE(rimPoints, 50) << "corners show";
    if (std::string(id) == "softdisc") {
      EXPECT_EQ(middleAlpha, 1);
    } else {
      EXPECT_EQ(middleAlpha, -1) << "the ring has a middle";
    }
  }
}

// Drawn, a soft mark's vertex alpha fades a transparent material (the mark at 0.4 reaches 0.4
// in its middle and nothing at its rim); an opaque material stays opaque whatever its mesh.
TEST(MeshShapes, VertexAlphaFadesTransparentMaterialsOnly) {
  for (const bool transparent : {true, false}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    RenderList list;
    DrawInstance d{};
    const Mat4 identity = Mat4::TRS({}, Quat{}, {1, 1, 1});
    std::copy(identity.m, identity.m + 16, d.model);
    d.color[3] = transparent ? 0.4f : 1.0f;
    list.instances.push_back(d);
    list.batches.push_back({"softdisc", 0, 1, transparent});
    MeshCache meshes;
    std::vector<WorldVertex> vertices;
    std::vector<std::uint32_t> indices;
    PackGeometry(list, meshes, vertices, indices);
    ASSERT_FALSE(vertices.empty());
    float least = 1, most = 0;
    for (const WorldVertex& v : vertices) {
      least = std::min(least, v.color[3]);
      most = std::max(most, v.color[3]);
    }
    EXPECT_FLOAT_EQ(most, transparent ? 0.4f : 1.0f);
    EXPECT_FLOAT_EQ(least, transparent ? 0.0f : 1.0f);
  }
}

TEST(MeshShapes, DetailControlsRoundShapesAndUnknownIdsGiveNothing) {
  const auto coarse = MakeBuiltinMesh("sphere", {.segments = 8, .rows = 4});
  const auto fine = MakeBuiltinMesh("sphere", {.segments = 32, .rows = 16});
  EXPECT_LT(coarse->GetTriangleCount() * 4, fine->GetTriangleCount());
  EXPECT_FALSE(MakeBuiltinMesh("teapot"));
  EXPECT_TRUE(MakeBuiltinMesh("torus"));
}

}  // namespace
}  // namespace mb
