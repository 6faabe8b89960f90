#include "src/ui/ButtonPulseController.h"

#include <algorithm>
#include <vector>

#include "tests/ui/UiFixture.h"

namespace mb::test {
namespace {

constexpr float kTolerance = 0.005f;

class ButtonPulseTest : public UiFixture {
 protected:
  /// A button whose scale is `restScale` when the pulse component is created.
  ButtonPulseController* MakeButton(float restScale = 1.0f) {
    button = MakeElement("Button");
    button->GetTransform().SetLocalScale(Vec3::One() * restScale);
    return button->AddComponent<ButtonPulseController>();
  }
  float Scale() const { return button->GetTransform().GetLocalScale().x; }
  void ExpectUniformScale(float expected, float tolerance = kTolerance) {
    const Vec3 s = button->GetTransform().GetLocalScale();
    EXPECT_NEAR(s.x, expected, tolerance);
    EXPECT_NEAR(s.y, expected, tolerance);
    EXPECT_NEAR(s.z, expected, tolerance);
  }
  /// Runs `seconds` of frames and returns the lowest and highest x scale seen.
  std::pair<float, float> ScaleRangeOver(double seconds) {
    float low = Scale();
    float high = Scale();
    for (int i = 0; i < FramesFor(seconds); ++i) {
      engine.RunFrames(1);
      low = std::min(low, Scale());
      high = std::max(high, Scale());
    }
    return {low, high};
  }

  GameObject* button = nullptr;
};

TEST_F(ButtonPulseTest, DefaultsAndRestScaleTakenAtCreation) {
  ButtonPulseController* pulse = MakeButton(0.7f);
  EXPECT_FLOAT_EQ(pulse->delayInterval, 0.0f);
  EXPECT_FLOAT_EQ(pulse->scaleAmount, 1.4f);
  EXPECT_FLOAT_EQ(pulse->scaleDuration, 0.6f);
  EXPECT_FLOAT_EQ(pulse->startingScale, 0.7f);
  EXPECT_FALSE(pulse->seq.IsActive());
}

struct PulseSample {
  double seconds;  ///< since InitPulse
  float rise;      ///< 0 at the rest scale, 1 at the top
};

// Two in-out-quad pulses of 0.6 s per half, then the next pair with no pause between; the
// top is the absolute 1.4 whatever the rest scale.
class PulseShapeTest : public ButtonPulseTest, public ::testing::WithParamInterface<float> {};

TEST_P(PulseShapeTest, PulsesTwiceUpAndDownThenStartsTheNextPair) {
  const float rest = GetParam();
  ButtonPulseController* pulse = MakeButton(rest);
  engine.RunFrames(1);
  pulse->InitPulse();
  const std::vector<PulseSample> samples = {
      {0.15, 0.125f}, {0.3, 0.5f}, {0.6, 1}, {0.9, 0.5f}, {1.2, 0},
      {1.8, 1},       {2.4, 0},    {3.0, 1}, {3.6, 0},    {4.2, 1},
  };
  double elapsed = 0;
  for (const PulseSample& sample : samples) {
    RunSeconds(sample.seconds - elapsed);
    elapsed = sample.seconds;
    SCOPED_TRACE(sample.seconds);
    // Later pairs may start a frame late; near a turning point that changes almost nothing.
    ExpectUniformScale(rest + (1.4f - rest) * sample.rise,
                       sample.seconds > 2.4 ? 0.01f : kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(RestScales, PulseShapeTest, ::testing::Values(1.0f, 0.5f, 2.0f));

TEST_F(ButtonPulseTest, RestScaleOfHalfPulsesBetweenHalfAndTheTop) {
  ButtonPulseController* pulse = MakeButton(0.5f);
  engine.RunFrames(1);
  pulse->InitPulse();
  const auto [low, high] = ScaleRangeOver(6.0);
  EXPECT_NEAR(low, 0.5f, kTolerance);
  EXPECT_GE(low, 0.5f - 1e-5f);
  EXPECT_NEAR(high, 1.4f, kTolerance);
  EXPECT_LE(high, 1.4f + 1e-5f);
}

TEST_F(ButtonPulseTest, DelayIntervalRestsBeforeEachPair) {
  ButtonPulseController* pulse = MakeButton();
  pulse->delayInterval = 0.5f;
  engine.RunFrames(1);
  pulse->InitPulse();
  RunSeconds(0.45);
  ExpectUniformScale(1.0f);
  RunSeconds(0.65);  // 1.1 s: the first top
  ExpectUniformScale(1.4f);
}

TEST_F(ButtonPulseTest, InitPulseWhilePulsingRestartsFromRestWithoutPilingUp) {
  ButtonPulseController* pulse = MakeButton();
  engine.RunFrames(1);
  pulse->InitPulse();
  const std::size_t tweensOfOneCycle = tweens.GetActiveCount();
  RunSeconds(0.45);
  ASSERT_GT(Scale(), 1.3f);

  pulse->InitPulse();
  ExpectUniformScale(1.0f, 0.0f);
  pulse->InitPulse();
  pulse->InitPulse();
  EXPECT_EQ(tweens.GetActiveCount(), tweensOfOneCycle);

  RunSeconds(0.6);  // the restarted cycle's first top
  ExpectUniformScale(1.4f);
  const auto [low, high] = ScaleRangeOver(6.0);
  EXPECT_GE(low, 1.0f - 1e-5f);
  EXPECT_LE(high, 1.4f + 1e-5f);
  EXPECT_LE(tweens.GetActiveCount(), tweensOfOneCycle);
}

TEST_F(ButtonPulseTest, StopPulseBeforeTheFirstFrameOnlyResetsTheScale) {
  ButtonPulseController* pulse = MakeButton(0.8f);
  button->GetTransform().SetLocalScale({2, 3, 4});
  pulse->StopPulse();
  ExpectUniformScale(0.8f, 0.0f);
  RunSeconds(2.0);
  ExpectUniformScale(0.8f, 0.0f);
  EXPECT_FALSE(tweens.IsTweening(button));
}

TEST_F(ButtonPulseTest, StopPulseKillsEveryTweenOfTheElementWithoutCompleting) {
  ButtonPulseController* pulse = MakeButton();
  engine.RunFrames(1);
  pulse->InitPulse();
  bool otherCompleted = false;
  tweens.MoveLocal(button, {0, 50, 0}, 5.0f).OnComplete([&] { otherCompleted = true; });
  RunSeconds(0.3);

  pulse->StopPulse();
  ExpectUniformScale(1.0f, 0.0f);
  const Vec3 stoppedAt = button->GetTransform().GetLocalPosition();
  EXPECT_GT(stoppedAt.y, 0.0f);
  EXPECT_LT(stoppedAt.y, 50.0f);
  EXPECT_FALSE(otherCompleted);
  EXPECT_FALSE(tweens.IsTweening(button));
  RunSeconds(3.0);
  ExpectUniformScale(1.0f, 0.0f);
  EXPECT_EQ(button->GetTransform().GetLocalPosition().y, stoppedAt.y);
}

// Callers start the pulse right after showing a button, before its first frame has made
// the empty sequence: the cycle must still be reachable by StopPulse afterwards.
TEST_F(ButtonPulseTest, PulseStartedBeforeTheFirstFrameCanStillBeStopped) {
  ButtonPulseController* pulse = MakeButton();
  pulse->InitPulse();
  RunSeconds(0.3);
  ASSERT_GT(Scale(), 1.1f);
  pulse->StopPulse();
  RunSeconds(3.0);
  ExpectUniformScale(1.0f, 0.0f);
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(ButtonPulseTest, CloneOfAPulsingButtonDoesNotControlTheOriginal) {
  ButtonPulseController* pulse = MakeButton();
  engine.RunFrames(1);
  pulse->InitPulse();
  RunSeconds(0.3);

  GameObject* copy = engine.GetScene().Instantiate(*button, &canvas->GetTransform());
  auto* copyPulse = copy->GetComponent<ButtonPulseController>();
  ASSERT_NE(copyPulse, nullptr);
  EXPECT_FLOAT_EQ(copyPulse->scaleAmount, pulse->scaleAmount);
  EXPECT_FALSE(copyPulse->seq.IsActive());
  copyPulse->StopPulse();
  EXPECT_TRUE(pulse->seq.IsActive());
  EXPECT_TRUE(tweens.IsTweening(button));
}

TEST_F(ButtonPulseTest, DestroyingTheComponentEndsItsCycle) {
  ButtonPulseController* pulse = MakeButton();
  engine.RunFrames(1);
  pulse->InitPulse();
  RunSeconds(0.3);
  engine.GetScene().Destroy(pulse);
  engine.RunFrames(1);
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
  RunSeconds(3.0);  // past where the cycle would have called back into the component
}

}  // namespace
}  // namespace mb::test
