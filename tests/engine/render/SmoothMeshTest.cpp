// Renderers marked smooth: drawn in a batch of their own, whose round meshes have enough
// segments to look round at tablet size, while the same mesh unmarked keeps its detail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderList.h"

namespace mb {
namespace {

/// How far the rim of a disc of radius 0.5 drawn at the origin falls inside its circle between
/// two vertices, as a share of the radius: 1 - cos(half the widest angle between rim vertices).
float RimSag(const std::vector<WorldVertex>& vertices, const std::vector<std::uint32_t>& indices,
             const PackedRange& range) {
  std::vector<float> angles;
  for (std::size_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
    const float* p = vertices[indices[i]].position;
    if (std::hypot(p[0], p[2]) > 0.49f) angles.push_back(std::atan2(p[2], p[0]));
  }
  if (angles.size() < 3) return 1;
  std::sort(angles.begin(), angles.end());
  float widest = angles.front() + 2 * kPi - angles.back();
  for (std::size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
  return 1 - std::cos(widest / 2);
}

TEST(SmoothMeshTest, ASmoothRendererGetsARoundMeshAndAPlainOneKeepsItsDetail) {
  Scene scene;
  for (const bool smooth : {false, true}) {
    auto* renderer = scene.CreateObject(smooth ? "badge" : "bead")->AddComponent<MeshRenderer>();
    renderer->mesh = "disc";
    renderer->smooth = smooth;
  }
  const RenderList list = CollectScene(scene, 1);
  ASSERT_EQ(list.batches.size(), 2u) << "one batch per detail";
  MeshCache meshes;
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  const std::vector<PackedRange> ranges = PackGeometry(list, meshes, vertices, indices);
  ASSERT_EQ(ranges.size(), 2u);
  const std::size_t plainIndices = MakeBuiltinMesh("disc")->indices.size();
  for (std::size_t b = 0; b < ranges.size(); ++b) {
    const float sag = RimSag(vertices, indices, ranges[b]);
    if (list.batches[b].smooth) {
      // A rim of 45 pixels' radius stays within a tenth of a pixel of its circle.
      EXPECT_LT(sag * 45, 0.11f);
    } else {
      EXPECT_EQ(ranges[b].indexCount, plainIndices) << "a bead's detail is what crowds need";
      EXPECT_GT(sag * 45, 1.0f);
    }
  }
}

}  // namespace
}  // namespace mb
