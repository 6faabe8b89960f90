// Drawing a crowd: a mesh drawn in a thousand copies is packed with fewer vertices each, while
// the usual hundred beads keep every vertex and every pixel (their picture must not change); a
// crowd drawn instanced looks as it does packed, crowds of spheres and of stars drawn as shaded
// squares like the balls and stars they stand for; and the window's frame report names the
// slow frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SphereCrowd.h"
#include "engine/render/StarCrowd.h"
#include "engine/render/WindowApp.h"
#include "tests/support/NoPicture.h"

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

TEST(CrowdDetailTest, OpaqueCrowdsOfSpheresAreDrawnAsBallsSaveTheirSquashedBeads) {
  EXPECT_TRUE(IsSphereCrowd({"sphere", 0, kCrowdInstances, false}));
  EXPECT_TRUE(IsSphereCrowd({"sphere", 0, 1000, false}));
  EXPECT_FALSE(IsSphereCrowd({"sphere", 0, kCrowdInstances - 1, false}));
  EXPECT_FALSE(IsSphereCrowd({"sphere", 0, kCrowdInstances, true}));
  EXPECT_FALSE(IsSphereCrowd({"cube", 0, kCrowdInstances, false}));
  const auto scaled = [](Vec3 scale) {
    DrawInstance d{};
    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(30, 40, 50), scale);
    std::copy(m.m, m.m + 16, d.model);
    return d;
  };
  EXPECT_TRUE(DrawnAsBall(scaled({0.3f, 0.3f, 0.3f})));
  EXPECT_TRUE(DrawnAsBall(scaled({0.3f, 0.3f, 0.299f})));
  EXPECT_FALSE(DrawnAsBall(scaled({0.3f, 0.2f, 0.3f})));  // squashed on landing
  EXPECT_FALSE(DrawnAsBall(scaled({0, 0, 0})));
}

TEST(CrowdDetailTest, OnlyOpaqueCrowdsAreDrawnInstanced) {
  EXPECT_TRUE(DrawnInstanced({"sphere", 0, kCrowdInstances, false}));
  EXPECT_FALSE(DrawnInstanced({"sphere", 0, kCrowdInstances - 1, false}));
  EXPECT_FALSE(DrawnInstanced({"sphere", 0, kCrowdInstances, true}));
}

/// The demo board with `beads` beads of `mesh` drawn offscreen, crowds instanced or packed.
std::optional<PixelImage> DrawDemo(int beads, bool instancing, std::string& error, const char* mesh = "sphere") {
  constexpr int kWidth = 270, kHeight = 585;
  Engine engine;
  Input input;
  input.Install(engine);
  input.Push(InputEvent::ScreenResize(kWidth, kHeight));
  DemoSceneSettings settings;
  settings.beadCount = beads;
  settings.beadMesh = mesh;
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

TEST(CrowdDetailTest, AHundredBeadsDrawTheSameWhetherCrowdsAreInstancedOrNot) {
  // Pixel for pixel: the crowds' ways of drawing (instanced meshes, spheres as squares) are
  // not taken below a crowd's size.
  std::string error;
  const auto packed = DrawDemo(101, false, error);
  if (!packed) MB_SKIP_ONLY_WITHOUT_GL(error);
  const auto instanced = DrawDemo(101, true, error);
  ASSERT_TRUE(instanced) << error;
  EXPECT_TRUE(packed->rgba == instanced->rgba);
}

TEST(CrowdDetailTest, ACrowdOfSpheresDrawnAsSquaresLooksAsItsMeshesDo) {
  std::string error;
  const auto packed = DrawDemo(1000, false, error);
  if (!packed) MB_SKIP_ONLY_WITHOUT_GL(error);
  const auto spheres = DrawDemo(1000, true, error);
  ASSERT_TRUE(spheres) << error;
  ASSERT_EQ(packed->rgba.size(), spheres->rgba.size());
  // Round outlines where the meshes have corners, and the light worked out per pixel: on
  // this machine 1.9% of the pixels differ by more than 60 of 255, 3% by more than 20.
  EXPECT_LT(ShareDiffering(*packed, *spheres, 60), 0.03);
  EXPECT_LT(ShareDiffering(*packed, *spheres, 20), 0.05);
  const auto blank = DrawDemo(0, true, error);
  ASSERT_TRUE(blank) << error;
  EXPECT_GT(ShareDiffering(*blank, *spheres, 3), 0.02);  // the beads do show
}

TEST(CrowdDetailTest, ACrowdDrawnInstancedLooksAsItDoesPacked) {
  std::string error;
  const auto packed = DrawDemo(1000, false, error, "cube");
  if (!packed) MB_SKIP_ONLY_WITHOUT_GL(error);
  const auto instanced = DrawDemo(1000, true, error, "cube");
  ASSERT_TRUE(instanced) << error;
  ASSERT_EQ(packed->rgba.size(), instanced->rgba.size());
  // The same vertices, transformed on the GPU instead of the CPU: rounding may move an edge
  // pixel, nothing more.
  EXPECT_LT(ShareDiffering(*packed, *instanced, 3), 0.002);
  const auto blank = DrawDemo(0, true, error, "cube");
  ASSERT_TRUE(blank) << error;
  EXPECT_GT(ShareDiffering(*blank, *instanced, 3), 0.02);  // the beads do show
}

TEST(CrowdDetailTest, OpaqueCrowdsOfStarsAreDrawnAsSquares) {
  EXPECT_TRUE(IsStarCrowd({"star", 0, kCrowdInstances, false}));
  EXPECT_FALSE(IsStarCrowd({"star", 0, kCrowdInstances - 1, false}));
  EXPECT_FALSE(IsStarCrowd({"star", 0, kCrowdInstances, true}));
  EXPECT_FALSE(IsStarCrowd({"sphere", 0, kCrowdInstances, false}));
}

TEST(CrowdDetailTest, AStarsSquareHoldsEveryPointOfItsMesh) {
  // The square stands for a ball round the star: a point of the star outside it would be cut
  // off, under a squash or a parent's skewing scale as much as a plain turn.
  const auto mesh = MakeBuiltinMesh("star", {});
  ASSERT_TRUE(mesh);
  const Mat4 turned = Mat4::TRS({1, 2, 3}, Quat::Euler(30, 40, 50), {0.3f, 0.3f, 0.3f});
  const Mat4 squashed = Mat4::TRS({0, 1, 0}, Quat::Euler(-90, 20, 0), {0.4f, 0.1f, 0.25f});
  const Mat4 skewed = Mat4::TRS({}, {}, {1, 0.3f, 2}) * Mat4::TRS({}, Quat::Euler(0, 45, 30), {0.2f, 0.5f, 0.2f});
  for (const Mat4& model : {turned, squashed, skewed}) {
    const float radius = StarBoundingRadius(model.m);
    const Vec3 centre{model.m[12], model.m[13], model.m[14]};
    float farthest = 0;
    for (const MeshVertex& v : mesh->vertices) {
      farthest = std::max(farthest, Distance(model.TransformPoint(v.position), centre));
    }
    EXPECT_GE(radius, farthest);
    EXPECT_LT(radius, farthest * 1.6f) << "a square much larger than its star shades pixels for nothing";
  }
  EXPECT_EQ(StarBoundingRadius(Mat4::TRS({}, {}, {0, 0, 0}).m), 0.0f);
}

TEST(CrowdDetailTest, ACrowdOfStarsDrawnAsSquaresLooksAsItsMeshesDo) {
  std::string error;
  const auto packed = DrawDemo(1000, false, error, "star");
  if (!packed) MB_SKIP_ONLY_WITHOUT_GL(error);
  const auto stars = DrawDemo(1000, true, error, "star");
  ASSERT_TRUE(stars) << error;
  ASSERT_EQ(packed->rgba.size(), stars->rgba.size());
  const double by60 = ShareDiffering(*packed, *stars, 60), by20 = ShareDiffering(*packed, *stars, 20);
  std::printf("stars as squares against their meshes: %.4f%% of pixels differ by more than 60, "
              "%.4f%% by more than 20\n", by60 * 100, by20 * 100);
  // The same prisms found per pixel instead of by their triangles, and their light worked out
  // per pixel instead of at the corners: on this machine 0.01% of the pixels differ by more
  // than 60 of 255 and 0.011% by more than 20 (a pixel on an edge now and then).
  EXPECT_LT(by60, 0.0005);
  EXPECT_LT(by20, 0.0005);
  const auto blank = DrawDemo(0, true, error, "star");
  ASSERT_TRUE(blank) << error;
  EXPECT_GT(ShareDiffering(*blank, *stars, 3), 0.02);  // the stars do show
}

TEST(CrowdDetailTest, TheFrameReportGivesPercentilesAndFramesOverBudget) {
  FrameTimes times;
  for (int i = 0; i < 98; ++i) times.work.Add(4.0);
  times.work.Add(30.0);
  times.work.Add(40.0);
  times.frames = 100;
  times.shownAfterNextLogic = 7;
  const std::string text = DescribeFrameTimes(times, 16.7);
  EXPECT_NE(text.find("frames 100"), std::string::npos) << text;
  EXPECT_NE(text.find("p50 4.1 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("p99 30.1 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("2 frames over the budget of 16.7 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("7 pictures shown after the next frame's logic"), std::string::npos) << text;
}

TEST(CrowdDetailTest, FramesBeyondTheHistogramAreReportedAsLongerThanItsReach) {
  FrameTimes times;
  for (int i = 0; i < 50; ++i) times.work.Add(12.0);
  for (int i = 0; i < 50; ++i) times.work.Add(400.0);
  times.frames = 100;
  const std::string text = DescribeFrameTimes(times, 16.7);
  EXPECT_NE(text.find("p50 12.1 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("p95 250.0 ms or more"), std::string::npos) << text;
  EXPECT_NE(text.find("50 frames over the budget"), std::string::npos) << text;
}

}  // namespace
}  // namespace mb
