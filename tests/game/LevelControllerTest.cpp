/*
 * Checks a level's ball and board values on plain objects, with no engine or scene. Besides the
 * values after construction, it covers the path from ball scale to spacing: the largest scale is
 * found first, a static function turns a scale into a spacing, and the per-level method joins the
 * two and leaves both results in fields of the level.
 */
#include "src/game/LevelController.h"

#include <gtest/gtest.h>

#include <vector>

namespace mb {
namespace {

TEST(LevelControllerTest, ConstructionValues) {
  const LevelController level;
  EXPECT_EQ(level.BallCount, 100);
  EXPECT_FLOAT_EQ(level.BallScale, 2.0f);
  EXPECT_EQ(level.ballDropMode, DropMode::Random);
  EXPECT_EQ(level.ballShape, BallShape::Sphere);
  EXPECT_FLOAT_EQ(level.boardRotationSpeed, 20.0f);
  EXPECT_FLOAT_EQ(level.downScaleThreshold, 2.5f);
  EXPECT_EQ(level.backgroundColor, (Color{0.4791296f, 0.714321f, 0.9150943f, 1.0f}));
  EXPECT_FALSE(level.bonusLevelUseSkins);
}

struct MaxScaleCase {
  float ballScale;
  std::vector<float> scales;
  float expected;
};

TEST(LevelControllerTest, MaxBallScaleIsLargestOfBallScaleAndList) {
  const MaxScaleCase cases[] = {
      {2.0f, {}, 2.0f},              // empty list: BallScale
      {2.0f, {0.5f, 1.5f}, 2.0f},    // list below BallScale: still BallScale
      {2.0f, {1.0f, 3.0f, 2.5f}, 3.0f},
      {1.0f, {4.0f}, 4.0f},
  };
  for (const MaxScaleCase& c : cases) {
    LevelController level;
    level.BallScale = c.ballScale;
    level.BallScales = c.scales;
    EXPECT_FLOAT_EQ(level.GetMaxBallScale(), c.expected) << "BallScale " << c.ballScale;
  }
}

TEST(LevelControllerTest, SpacingInterpolatesAndClamps) {
  // Between scales 1 and 6 the spacing rises by (1.25 - 0.22) / 5 = 0.206 per unit, so 3.5 gives
  // 0.22 + 2.5 * 0.206 = 0.735. Outside that range the end values hold.
  const std::pair<float, float> cases[] = {
      {-3.0f, 0.22f}, {0.5f, 0.22f}, {1.0f, 0.22f}, {2.0f, 0.426f},
      {3.5f, 0.735f}, {6.0f, 1.25f}, {40.0f, 1.25f},
  };
  for (const auto& [scale, spacing] : cases) {
    EXPECT_NEAR(LevelController::GetBallSpacingFromScale(scale), spacing, 1e-5f) << scale;
  }
}

TEST(LevelControllerTest, SpacingForLevelStoresBothComputedFields) {
  LevelController level;  // BallScale 2, no BallScales
  EXPECT_NEAR(level.GetBallSpacingForLevel(), 0.426f, 1e-5f);
  EXPECT_FLOAT_EQ(level.maxBallScale, 2.0f);
  EXPECT_NEAR(level.ballSpacing, 0.426f, 1e-5f);

  // Changing the list after the first call shows that the fields are computed afresh: 6 now beats
  // BallScale 2 and reaches the upper end of the spacing range.
  level.BallScales = {1.0f, 6.0f};
  EXPECT_NEAR(level.GetBallSpacingForLevel(), 1.25f, 1e-5f);
  EXPECT_FLOAT_EQ(level.maxBallScale, 6.0f);
}

}  // namespace
}  // namespace mb
