// Models merged from primitive parts, and the mesh cache that serves them as "model:<name>".

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Model.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ModelMesh.h"

namespace mb {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

MeshBox BoxOf(const MeshData& mesh, Color color) {
  MeshData part;
  for (const MeshVertex& v : mesh.vertices) {
    if (Same(v.color, color)) part.vertices.push_back(v);
  }
  return BoundsOf(part);
}

void ExpectBox(const MeshBox& box, Vec3 min, Vec3 max, float slack = 0.02f) {
  EXPECT_NEAR(box.min.x, min.x, slack);
  EXPECT_NEAR(box.min.y, min.y, slack);
  EXPECT_NEAR(box.min.z, min.z, slack);
  EXPECT_NEAR(box.max.x, max.x, slack);
  EXPECT_NEAR(box.max.y, max.y, slack);
  EXPECT_NEAR(box.max.z, max.z, slack);
}

TEST(ModelMesh, EachPartKeepsItsColorPlaceAndSize) {
  struct Case {
    ModelPartData part;
    Vec3 min, max;
  };
  const Case cases[] = {
      {{.primitive = "sphere", .position = {0, 1, 0}, .scale = {0.5f, 0.5f, 0.5f}},
       {-0.25f, 0.75f, -0.25f}, {0.25f, 1.25f, 0.25f}},
      // A cylinder is 2 high: scale 0.5 makes it 1 long, and 90 degrees about z lays it on x.
      {{.primitive = "cylinder", .rotationDeg = {0, 0, 90}, .scale = {0.1f, 0.5f, 0.1f}},
       {-0.5f, -0.05f, -0.05f}, {0.5f, 0.05f, 0.05f}},
      // Upside down: the apex points down, the base sits at y 0.4.
      {{.primitive = "cone", .position = {0, 0, 0}, .rotationDeg = {180, 0, 0},
        .scale = {0.8f, 0.8f, 0.8f}},
       {-0.4f, -0.4f, -0.4f}, {0.4f, 0.4f, 0.4f}},
      {{.primitive = "disc", .position = {0, 0.5f, 0}, .scale = {0.4f, 0.02f, 0.4f}},
       {-0.2f, 0.49f, -0.2f}, {0.2f, 0.51f, 0.2f}},
      // A torus: scale x and y are the ring's diameter across its outer edge, z the tube's
      // thickness.
      {{.primitive = "torus", .scale = {1, 1, 0.1f}}, {-0.5f, -0.5f, -0.05f}, {0.5f, 0.5f, 0.05f}},
      {{.primitive = "torus", .rotationDeg = {90, 0, 0}, .scale = {1, 1, 0.1f}},
       {-0.5f, -0.05f, -0.5f}, {0.5f, 0.05f, 0.5f}},
      // A star lies in the xy plane, points up, scale z its thickness; its lower points
      // reach down cos 36 degrees of its half height, its side points cos 18 of its half width.
      {{.primitive = "star", .scale = {1, 1, 0.2f}}, {-0.4755f, -0.4045f, -0.1f}, {0.4755f, 0.5f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part.primitive);
    ModelPartData red = c.part;
    red.color = kRed;
    const ModelPartData green{.primitive = "cube", .color = kGreen, .position = {3, 0, 0}};
    const MeshData mesh = BuildModelMesh({red, green}, {.segments = 32, .rows = 16});
    ExpectBox(BoxOf(mesh, kRed), c.min, c.max);
    ExpectBox(BoxOf(mesh, kGreen), {2.5f, -0.5f, -0.5f}, {3.5f, 0.5f, 0.5f});
  }
}

TEST(ModelMesh, ThinTorusTubesStayRound) {
  const MeshData ring = BuildModelMesh({{.primitive = "torus", .scale = {1, 1, 0.1f}}}, {});
  for (const MeshVertex& v : ring.vertices) {
    const float fromAxis = std::sqrt(v.position.x * v.position.x + v.position.y * v.position.y);
    const float tube = std::sqrt((fromAxis - 0.45f) * (fromAxis - 0.45f) + v.position.z * v.position.z);
    EXPECT_NEAR(tube, 0.05f, 1e-3f);
  }
}

TEST(ModelMesh, SquashedAndMirroredPartsStillFaceOutwards) {
  // A flattened sphere's top must light as a flat top (normals through the inverse
  // transpose), and a mirrored part must not turn inside out under back-face culling.
  const MeshData mesh = BuildModelMesh(
      {{.primitive = "sphere", .scale = {1, 0.1f, 1}},
       {.primitive = "pyramid", .position = {2, 0, 0}, .scale = {-1, 1, 1}},
       {.primitive = "star", .position = {-2, 0, 0}, .scale = {1, -0.5f, 1}}},
      {});
  ASSERT_GT(mesh.GetTriangleCount(), 0u);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    const Vec3 face = Cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(Dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
  }
  int steepOnTop = 0;
  for (const MeshVertex& v : mesh.vertices) {
    const bool onSphere = std::fabs(v.position.x) < 0.6f;
    if (onSphere && v.position.y > 0.04f && v.normal.y < 0.5f) ++steepOnTop;
  }
  EXPECT_EQ(steepOnTop, 0);
}

TEST(ModelMesh, UnknownPrimitivesAreNamedAndLeftOut) {
  std::vector<std::string> unknown;
  const MeshData mesh =
      BuildModelMesh({{.primitive = "teapot"}, {.primitive = "cube"}}, {}, &unknown);
  EXPECT_EQ(unknown, std::vector<std::string>{"teapot"});
  EXPECT_EQ(mesh.vertices.size(), MakeBuiltinMesh("cube")->vertices.size());
}

TEST(ModelMesh, TheCacheServesModelsByNameAndRebuildsThemWhenTheLibraryChanges) {
  ModelLibrary library;
  library.Set("Apple", {{.primitive = "cube", .color = kRed}});
  MeshCache cache;
  EXPECT_EQ(cache.Get(ModelMeshId("Apple")), nullptr) << "no library set yet";
  cache.SetModels(&library);
  const MeshData* apple = cache.Get(ModelMeshId("Apple"));
  ASSERT_NE(apple, nullptr);
  EXPECT_TRUE(Same(apple->vertices.front().color, kRed));
  EXPECT_EQ(cache.Get(ModelMeshId("Pear")), nullptr);
  EXPECT_EQ(cache.Get("model:"), nullptr);

  library.Set("Apple", {{.primitive = "cube", .color = kGreen, .scale = {2, 2, 2}}});
  library.Set("Pear", {{.primitive = "sphere"}});
  const MeshBox* box = cache.GetBox(ModelMeshId("Apple"));
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->max.x, 1.0f);
  EXPECT_TRUE(Same(cache.Get(ModelMeshId("Apple"))->vertices.front().color, kGreen));
  EXPECT_NE(cache.Get(ModelMeshId("Pear")), nullptr) << "a name missing before is looked up again";
  EXPECT_NE(cache.Get("sphere"), nullptr);
}

}  // namespace
}  // namespace mb
