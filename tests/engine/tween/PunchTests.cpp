// Punches swing around the rest value, decay, and land back on it exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/Punch.h"
#include "tests/engine/tween/TweenFixture.h"

namespace mb::test {
namespace {

// Returns samples + 1 values, so the first is taken at time 0 and the last at exactly 1.
std::vector<float> SampleFactor(float swings, float elasticity, int samples = 4000) {
  std::vector<float> out;
  for (int i = 0; i <= samples; ++i) {
    out.push_back(PunchFactor(static_cast<float>(i) / samples, swings, elasticity));
  }
  return out;
}

TEST(PunchShape, FirstSwingReachesThePunchAndTheEndIsRest) {
  // Includes a fractional count, 7.5, since the end must be rest even when the duration does not
  // give a whole number of swings.
  for (float swings : {2.0f, 3.0f, 5.0f, 7.5f, 20.0f}) {
    const std::vector<float> f = SampleFactor(swings, 1);
    EXPECT_NEAR(*std::max_element(f.begin(), f.end()), 1.0f, 1e-3f) << swings;
    EXPECT_EQ(f.front(), 0.0f);
    EXPECT_EQ(f.back(), 0.0f);
  }
}

// Six swings are six lobes on alternating sides, so five side changes lie between them. Each
// lobe's largest distance from rest is kept, and it has to be smaller than the one before.
TEST(PunchShape, SwingsChangeSideTheAskedNumberOfTimesAndShrink) {
  const std::vector<float> f = SampleFactor(6, 1);
  int sideChanges = 0;
  std::vector<float> peaks;
  float peak = 0;
  // Leaves out the last sample, which is exactly 0, so that landing on rest is not taken for a
  // change of side.
  for (std::size_t i = 1; i + 1 < f.size(); ++i) {
    // The second condition skips the step away from the starting 0, which is not a change of side
    // either.
    if ((f[i] > 0) != (f[i - 1] > 0) && f[i - 1] != 0) {
      ++sideChanges;
      peaks.push_back(peak);
      peak = 0;
    }
    peak = std::max(peak, std::fabs(f[i]));
  }
  // No side change follows the last lobe, so its peak is stored here.
  peaks.push_back(peak);
  EXPECT_EQ(sideChanges, 5);
  for (std::size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]);
}

// Elasticity scales only the swings away from the punch: 0 removes them, and 0.5 makes them half
// as deep as 1 does.
TEST(PunchShape, ElasticityLimitsTheOppositeSide) {
  const auto lowest = [](float elasticity) {
    const std::vector<float> f = SampleFactor(4, elasticity);
    return *std::min_element(f.begin(), f.end());
  };
  EXPECT_EQ(lowest(0), 0.0f);
  EXPECT_LT(lowest(1), -0.5f);
  EXPECT_NEAR(lowest(0.5f), lowest(1) * 0.5f, 1e-4f);
}

TEST(PunchShape, ElasticityIsClampedAndVibratoScalesWithDuration) {
  EXPECT_EQ(ClampPunchElasticity(10), 1.0f);
  EXPECT_EQ(ClampPunchElasticity(-2), 0.0f);
  EXPECT_EQ(ClampPunchElasticity(0.3f), 0.3f);
  // Swings are vibrato times duration, with a floor of 2: 10 * 0.5 = 5, while 10 * 0.1 = 1 is
  // raised to 2.
  EXPECT_EQ(GetPunchSwings(10, 0.5f), 5.0f);
  EXPECT_EQ(GetPunchSwings(10, 0.1f), 2.0f);  // at least out and back
  EXPECT_EQ(GetPunchSwings(0, 1.0f), 2.0f);
}

using Punch = TweenFixture;

enum class PunchKind { Scale, Position, Rotation, AnchoredPosition };

struct PunchCase {
  PunchKind kind;
  float duration;
  // Swings per second, not for the whole punch.
  int vibrato;
  float elasticity;
};

TEST_F(Punch, EveryPunchLandsExactlyOnItsRestValue) {
  const PunchCase cases[] = {
      {PunchKind::Scale, 0.3f, 10, 1},     {PunchKind::Scale, 0.25f, 6, 0},
      {PunchKind::Position, 0.5f, 10, 1},  {PunchKind::Position, 0.37f, 3, 0.4f},
      {PunchKind::Rotation, 0.4f, 10, 1},  {PunchKind::AnchoredPosition, 0.3f, 10, 1},
      {PunchKind::AnchoredPosition, 1.3f, 20, 10},
  };
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    GameObject* button = MakeObject();
    Transform& t = TransformOf(button);
    // Uneven rest values that floats mostly cannot hold exactly. A punch that added and subtracted
    // its offset would leave a rounding error, which the exact comparisons below would catch.
    t.SetLocalScale({1.1f, 0.9f, 1.3f});
    t.SetLocalPosition({0.3f, -7.1f, 2.2f});
    t.SetLocalRotation(Quat::Euler(10, 20, 30));
    Vec2 anchored{-120.5f, 33.3f};
    const Vec3 scale = t.GetLocalScale(), position = t.GetLocalPosition();
    const Quat rotation = t.GetLocalRotation();
    const Vec2 anchoredRest = anchored;

    // Largest distance from rest seen so far. It mixes lengths and degrees, which is enough to
    // prove that something moved.
    float moved = 0;
    switch (c.kind) {
      case PunchKind::Scale:
        tweens.PunchScale(button, {0.2f, 0.2f, 0.2f}, c.duration, c.vibrato, c.elasticity);
        break;
      case PunchKind::Position:
        tweens.PunchPosition(button, {0, 0.5f, 0}, c.duration, c.vibrato, c.elasticity);
        break;
      case PunchKind::Rotation:
        tweens.PunchRotation(button, {0, 0, 15}, c.duration, c.vibrato, c.elasticity);
        break;
      case PunchKind::AnchoredPosition:
        // This kind has no transform property behind it, so the punch reads and writes a local
        // through accessors.
        tweens.PunchVec2(button, [&] { return anchored; }, [&](Vec2 v) { anchored = v; },
                         Vec2{0, 40}, c.duration, c.vibrato, c.elasticity);
        break;
    }
    // Rounds up to whole frames and adds one to spare: 0.37 s is 22.2 frames, so 24 are run.
    const int frames = static_cast<int>(std::ceil(c.duration * 60)) + 1;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrames(1);
      moved = std::max({moved, Distance(t.GetLocalScale(), scale),
                        Distance(t.GetLocalPosition(), position), Angle(t.GetLocalRotation(), rotation),
                        (anchored - anchoredRest).Length()});
    }
    EXPECT_GT(moved, 0.1f);  // it did punch
    EXPECT_EQ(t.GetLocalScale(), scale);
    EXPECT_EQ(t.GetLocalPosition(), position);
    EXPECT_EQ(t.GetLocalRotation(), rotation);
    EXPECT_EQ(anchored, anchoredRest);
  }
}

// Plays a one-second punch of 5 units upward and records the local height after each frame. The
// 61st frame lies past the end, so the last entry is the rest height. It advances the shared
// engine, so punches started through it run one after another.
std::vector<float> PunchHeights(Engine& engine, TweenRunner& tweens, GameObject* object,
                                float elasticity) {
  std::vector<float> heights;
  tweens.PunchPosition(object, Vec3::Up() * 5, 1.0f, 10, elasticity);
  for (int i = 0; i < 61; ++i) {
    engine.RunFrames(1);
    heights.push_back(object->GetTransform().GetLocalPosition().y);
  }
  return heights;
}

TEST_F(Punch, ElasticityAboveOneSwingsLikeOne) {
  GameObject* capped = MakeObject();
  GameObject* one = MakeObject();
  const std::vector<float> cappedHeights = PunchHeights(engine, tweens, capped, 10);
  const std::vector<float> oneHeights = PunchHeights(engine, tweens, one, 1);
  // Exact equality of the whole recording: an elasticity of 10 is clamped to 1, so both punches
  // take identical steps.
  EXPECT_EQ(cappedHeights, oneHeights);
  // Back and forth around the rest height, well to both sides, then rest.
  EXPECT_GT(*std::max_element(cappedHeights.begin(), cappedHeights.end()), 4.5f);
  EXPECT_LT(*std::min_element(cappedHeights.begin(), cappedHeights.end()), -3.0f);
  EXPECT_EQ(cappedHeights.back(), 0.0f);
}

TEST_F(Punch, ZeroElasticityOnlyGoesTowardThePunch) {
  GameObject* button = MakeObject();
  const std::vector<float> heights = PunchHeights(engine, tweens, button, 0);
  EXPECT_GE(*std::min_element(heights.begin(), heights.end()), 0.0f);
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 4.5f);
}

TEST_F(Punch, RestIsTheValueWhenThePunchStarts) {
  GameObject* button = MakeObject();
  tweens.PunchScale(button, {0.5f, 0.5f, 0.5f}, 0.3f).SetDelay(0.1f);
  // Changed during the delay, before the punch reads its rest value. If that had been read at
  // creation, the punch would return to scale 1 instead of 2.
  TransformOf(button).SetLocalScale({2, 2, 2});
  engine.RunFrames(40);
  EXPECT_EQ(TransformOf(button).GetLocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(Punch, KillWithCompletionReturnsToRest) {
  GameObject* button = MakeObject();
  const Tween punch = tweens.PunchScale(button, {0.5f, 0.5f, 0.5f}, 1.0f);
  engine.RunFrames(5);
  EXPECT_NE(TransformOf(button).GetLocalScale(), Vec3::One());
  // A punch ends where it began, so completing it restores the rest scale rather than applying the
  // full punch.
  punch.GetRunner()->Kill(punch, true);
  EXPECT_EQ(TransformOf(button).GetLocalScale(), Vec3::One());
}

}  // namespace
}  // namespace mb::test
