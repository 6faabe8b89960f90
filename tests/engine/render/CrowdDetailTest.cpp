// Drawing a crowd: a mesh drawn in a thousand copies is packed with fewer vertices each, while
// the usual hundred beads keep every vertex (their picture must not change); a crowd drawn
// instanced looks as it does packed; and the window's frame report names the slow frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/Offscreen.h"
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

TEST(CrowdDetailTest, OnlyOpaqueCrowdsAreDrawnInstanced) {
  EXPECT_TRUE(DrawnInstanced({"sphere", 0, kCrowdInstances, false}));
  EXPECT_FALSE(DrawnInstanced({"sphere", 0, kCrowdInstances - 1, false}));
  EXPECT_FALSE(DrawnInstanced({"sphere", 0, kCrowdInstances, true}));
}

/// The demo board with `beads` beads drawn offscreen, crowds instanced or packed.
std::optional<PixelImage> DrawDemo(int beads, bool instancing, std::string& error) {
  constexpr int kWidth = 270, kHeight = 585;
  Engine engine;
  Input input;
  input.Install(engine);
  input.Push(InputEvent::ScreenResize(kWidth, kHeight));
  DemoSceneSettings settings;
  settings.beadCount = beads;
  BuildDemoScene(engine.GetScene(), engine.GetRandom(), settings);
  engine.RunFrames(2);
  RendererSettings rs;
  rs.instancing = instancing;
  return RenderOffscreen(engine.GetScene(), kWidth, kHeight, error, rs);
}

/// Share of pixels where some channel differs by more than `tolerance` (0..255).
double ShareDiffering(const PixelImage& a, const PixelImage& b, int tolerance) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

TEST(CrowdDetailTest, ACrowdDrawnInstancedLooksAsItDoesPacked) {
  std::string error;
  const auto packed = DrawDemo(1000, false, error);
  if (!packed) GTEST_SKIP() << "No GL context on this machine: " << error;
  const auto instanced = DrawDemo(1000, true, error);
  ASSERT_TRUE(instanced) << error;
  ASSERT_EQ(packed->rgba.size(), instanced->rgba.size());
  // The same vertices, transformed on the GPU instead of the CPU: rounding may move an edge
  // pixel, nothing more.
  EXPECT_LT(ShareDiffering(*packed, *instanced, 3), 0.002);
  const auto blank = DrawDemo(0, true, error);
  ASSERT_TRUE(blank) << error;
  EXPECT_GT(ShareDiffering(*blank, *instanced, 3), 0.02);  // the beads do show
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
