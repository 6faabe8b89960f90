// Contact shadows: which objects get a disc, on which surface, how dark and how wide.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BlobShadows.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/SceneRenderer.h"

namespace mb {
namespace {

class BlobShadowsTest : public ::testing::Test {
 protected:
  // Appends one object as a batch of its own. The batch is pushed first, so the instance count at
  // that moment is the index its instance is about to get: 0 for the first object, 1 for the
  // second.
  void Add(const std::string& mesh, Vec3 position, Vec3 scale, bool transparent = false) {
    DrawInstance d{};
    const Mat4 m = Mat4::TRS(position, Quat::Identity(), scale);
    std::copy(m.m, m.m + 16, d.model);
    list.batches.push_back({mesh, list.instances.size(), 1, transparent});
    list.instances.push_back(d);
  }
  /// A board 10 across whose top is at y 0.
  void AddBoard() { Add("cube", {0, -0.1f, 0}, {10, 0.2f, 10}); }
  std::vector<BlobShadow> Find() { return FindBlobShadows(list, meshes, settings); }

  RenderList list;
  MeshCache meshes;
  BlobShadowSettings settings;
};

TEST_F(BlobShadowsTest, ABeadRestingOnTheBoardGetsAFullDiscRightBelowIt) {
  AddBoard();
  // The sphere mesh is 1 across, so scale 0.4 gives a radius of 0.2, and a centre at 0.2 puts its
  // lowest point exactly on the board. With no gap the disc has its full strength, and it floats
  // above the surface by `lift`.
  Add("sphere", {1, 0.2f, -2}, {0.4f, 0.4f, 0.4f});
  const auto blobs = Find();
  ASSERT_EQ(blobs.size(), 1u);
  EXPECT_NEAR(blobs[0].centre.x, 1, 1e-4f);
  EXPECT_NEAR(blobs[0].centre.y, settings.lift, 1e-4f);
  EXPECT_NEAR(blobs[0].centre.z, -2, 1e-4f);
  EXPECT_NEAR(blobs[0].radius, 0.2f * settings.spread, 0.01f);
  EXPECT_NEAR(blobs[0].alpha, settings.strength, 0.01f);
}

TEST_F(BlobShadowsTest, ATumblingBeadKeepsTheDiscOfItsSize) {
  AddBoard();
  Add("cube", {0, 0.5f, 0}, {1, 1, 1});
  // Add takes no rotation, so the cube is added upright and its matrix is then replaced.
  DrawInstance& d = list.instances.back();
  const Mat4 m = Mat4::TRS({0, 0.9f, 0}, Quat::Euler(45, 45, 0), {1.6f, 1.6f, 1.6f});
  std::copy(m.m, m.m + 16, d.model);
  const auto blobs = Find();
  ASSERT_EQ(blobs.size(), 1u) << "its turned box is 2.7 across, its own 1.6";
  // The radius comes from the object's own size, half of 1.6, not from its turned box. Otherwise
  // the disc would swell and shrink as the bead tumbles.
  EXPECT_NEAR(blobs[0].radius, 0.8f * settings.spread, 0.01f);
}

TEST_F(BlobShadowsTest, HigherBeadsCastFainterWiderDiscsUntilTheyFadeOut) {
  AddBoard();
  // The beads' lowest points are 0, 0.8, 1.8 and 2.8 above the board.
  for (float y : {0.2f, 1.0f, 2.0f, 3.0f}) Add("sphere", {0, y, 0}, {0.4f, 0.4f, 0.4f});
  const auto blobs = Find();
  ASSERT_EQ(blobs.size(), 3u) << "the bead 2.8 above the board is past the fade height";
  // Comparing neighbours relies on the discs coming back in the order the beads were added, lowest
  // first.
  for (std::size_t i = 1; i < blobs.size(); ++i) {
    EXPECT_LT(blobs[i].alpha, blobs[i - 1].alpha);
    EXPECT_GT(blobs[i].radius, blobs[i - 1].radius);
  }
}

TEST_F(BlobShadowsTest, TheDiscLandsOnTheHighestSurfaceBelowTheBeadNotOneAboveIt) {
  AddBoard();
  Add("cube", {2.5f, 0.25f, 0}, {3, 0.5f, 3});   // a step whose top is at 0.5
  Add("cube", {-2.5f, 1.5f, 0}, {3, 0.2f, 3});   // a shelf over the floor, top at 1.6
  // Its underside is at 1.4, well above the top of the bead below it at 0.4, so the shelf must not
  // catch that bead's disc.
  Add("sphere", {2.5f, 0.7f, 0}, {0.4f, 0.4f, 0.4f});   // on the step
  Add("sphere", {-2.5f, 0.2f, 0}, {0.4f, 0.4f, 0.4f});  // under the shelf
  // The board reaches only from -5 to 5 in x.
  Add("sphere", {20, 0.2f, 0}, {0.4f, 0.4f, 0.4f});  // off the board: nothing below
  auto blobs = Find();
  ASSERT_EQ(blobs.size(), 2u);
  // Sorting by x puts the bead under the shelf first and the one on the step second, whatever
  // order the search returned them in.
  std::sort(blobs.begin(), blobs.end(),
            [](const BlobShadow& a, const BlobShadow& b) { return a.centre.x < b.centre.x; });
  EXPECT_NEAR(blobs[0].centre.y, settings.lift, 1e-4f);
  EXPECT_NEAR(blobs[1].centre.y, 0.5f + settings.lift, 1e-4f);
}

TEST_F(BlobShadowsTest, TransparentAndLargeObjectsCastNothingAndSwitchingOffDrawsNothing) {
  AddBoard();
  Add("sphere", {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, true);
  Add("cylinder", {2, 1.5f, 0}, {0.5f, 1.5f, 0.5f});  // 3 high: a receiver, not a caster
  EXPECT_TRUE(Find().empty());
  Add("sphere", {-2, 0.2f, 0}, {0.4f, 0.4f, 0.4f});
  // One disc shows that the board does receive shadows, so the empty result before was due to the
  // two objects and not to the scene. It also leaves a caster in place for the check with shadows
  // switched off.
  EXPECT_EQ(Find().size(), 1u);
  settings.enabled = false;
  EXPECT_TRUE(Find().empty());
}

TEST(BlobQuads, EachDiscIsTwoTrianglesSpanningItsRadius) {
  std::vector<BlobVertex> vertices;
  AppendBlobQuads({{{1, 0.5f, 2}, 0.25f, 0.4f}}, vertices);
  ASSERT_EQ(vertices.size(), 6u);
  for (const BlobVertex& v : vertices) {
    EXPECT_FLOAT_EQ(v.position[1], 0.5f);
    // The first two local values are the offset from the centre in radii: with the centre at x 1
    // and a radius of 0.25, a local value of 1 puts the corner at 1.25. The third carries the
    // darkness.
    EXPECT_FLOAT_EQ(v.position[0], 1 + v.local[0] * 0.25f);
    EXPECT_FLOAT_EQ(v.position[2], 2 + v.local[1] * 0.25f);
    EXPECT_FLOAT_EQ(v.local[2], 0.4f);
  }
}

TEST(TransformBox, RotatedBoxesGrowToHoldTheirCorners) {
  const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 45, 0), {2, 1, 1});
  const WorldBox box = TransformBox({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, m.m);
  // Turned 45 degrees about y, the half sizes 1 and 0.5 both add to the reach along x and z: 1.5 *
  // 0.7071 is about 1.061, so x starts near -0.061. The height is unaffected and stays 0.5 either
  // side of 2.
  const float half = (2 + 1) * 0.5f * std::sqrt(0.5f);
  EXPECT_NEAR(box.min.x, 1 - half, 1e-4f);
  EXPECT_NEAR(box.max.z, 3 + half, 1e-4f);
  EXPECT_NEAR(box.min.y, 1.5f, 1e-4f);
  EXPECT_NEAR(box.max.y, 2.5f, 1e-4f);
}

TEST_F(BlobShadowsTest, InACrowdOnlyTheBottomLayerCastsDiscs) {
  // Counts the discs cast by raised beads in a scene of the given size.
  const auto highCasters = [&](std::size_t beads) {
    // Both runs share the fixture's list, so it is emptied first or the second would include the
    // beads of the first.
    list = RenderList{};
    AddBoard();
    for (std::size_t i = 0; i < beads; ++i) {
      // Even beads rest on the board and odd ones have their lowest point 1.0 above it, near
      // enough to cast a fainter disc. They stand 40 to a row, 0.2 apart, from x -4 to 3.8.
      const float y = i % 2 == 0 ? 0.2f : 1.2f;  // resting, or on a bead resting
      Add("sphere", {static_cast<float>(i % 40) * 0.2f - 4, y, static_cast<float>(i / 40) * 0.2f - 4},
          {0.4f, 0.4f, 0.4f});
    }
    const auto blobs = Find();
    // Fainter than 0.59 picks out the raised beads, since resting ones cast at full strength. Of
    // 100 beads the 50 with odd numbers are raised.
    return std::count_if(blobs.begin(), blobs.end(), [](const BlobShadow& b) { return b.alpha < 0.59f; });
  };
  EXPECT_EQ(highCasters(100), 50) << "a hundred beads: every bead casts";
  // Only the faint discs are counted, so the resting beads' own discs do not affect this zero.
  EXPECT_EQ(highCasters(kCrowdInstances), 0) << "a crowd: the beads on beads cast none";
}

}  // namespace
}  // namespace mb
