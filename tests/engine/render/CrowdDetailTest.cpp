// Drawing a crowd: a mesh drawn in a thousand copies is packed with fewer vertices each, while
// the usual hundred beads keep every vertex (their picture must not change); and the window's
// frame report names the slow frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/GpuMesh.h"
#include "engine/render/WindowApp.h"

namespace mb {
namespace {

/// Vertices per copy when `copies` spheres are drawn in one batch.
std::size_t VerticesPerCopy(std::size_t copies) {
  RenderList list;
  list.instances.resize(copies, DrawInstance{});
  list.batches.push_back({"sphere", 0, copies, false});
  MeshCache meshes;
  std::vector<WorldVertex> vertices;
  std::vector<std::uint32_t> indices;
  PackGeometry(list, meshes, vertices, indices);
  return vertices.size() / copies;
}

TEST(CrowdDetailTest, ACrowdOfBeadsIsCoarserAndAHundredKeepTheirDetail) {
  const std::size_t full = VerticesPerCopy(1);
  EXPECT_EQ(VerticesPerCopy(101), full);
  EXPECT_EQ(VerticesPerCopy(kCrowdInstances - 1), full);
  EXPECT_LT(VerticesPerCopy(1000), full * 6 / 10);
}

TEST(CrowdDetailTest, TheFrameReportGivesPercentilesAndFramesOverBudget) {
  FrameTimes times;
  for (int i = 0; i < 98; ++i) times.work.Add(4.0);
  times.work.Add(30.0);
  times.work.Add(40.0);
  times.frames = 100;
  const std::string text = DescribeFrameTimes(times, 16.7);
  EXPECT_NE(text.find("frames 100"), std::string::npos) << text;
  EXPECT_NE(text.find("p50 4.1 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("p99 30.1 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("2 frames over the budget of 16.7 ms"), std::string::npos) << text;
}

}  // namespace
}  // namespace mb
