// When tweens start, step and end, on which clock, and what they write.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace mb::test {
namespace {

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, MoveLandsExactlyOnItsTargetAtTheEnd) {
  GameObject* bead = MakeObject();
  TransformOf(bead).SetPosition({0.1f, 0.2f, 0.3f});
  const Tween move = tweens.Move(bead, {0.7f, -3.3f, 10.1f}, 1.0f);
  // One frame short of the end. OutQuad has covered 1 - (1/60)^2 of the way by now, so x is still
  // just under 0.7.
  engine.RunFrames(59);
  EXPECT_TRUE(move.IsActive());
  EXPECT_LT(TransformOf(bead).GetPosition().x, 0.7f);
  engine.RunFrames(1);
  EXPECT_FALSE(move.IsActive());
  // Exact comparison: the final step has to give the target itself, not a sum that rounds near it.
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{0.7f, -3.3f, 10.1f}));
}

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
  GameObject* a = MakeObject();
  GameObject* b = MakeObject();
  tweens.Move(a, {10, 0, 0}, 1.0f);
  tweens.Move(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  engine.RunFrames(30);
  // OutQuad at half time gives 0.75, hence 7.5, where the linear move is at 5.
  EXPECT_NEAR(TransformOf(a).GetPosition().x, 7.5f, 1e-3f);
  EXPECT_NEAR(TransformOf(b).GetPosition().x, 5.0f, 1e-3f);
}

struct FrameCase {
  float duration;
  float delay;
  int completeFrame;  // at 60 frames per second, the first frame being 1
};

// The expected frame is (delay + duration) * 60, as in 0.25 + 1.0 s giving 75. When both are zero
// it is still 1, because nothing completes before a frame has run.
TEST_F(TweenTiming, CompletesOnTheFrameItsDelayAndDurationAddUpTo) {
  const FrameCase cases[] = {
      {1.0f, 0.0f, 60}, {0.5f, 0.5f, 60}, {0.1f, 0.0f, 6}, {0.0f, 0.0f, 1},
      {0.0f, 0.25f, 15}, {0.25f, 1.0f, 75},
  };
  // Sized up front, as the callbacks write by index. An entry left at 0 means that the case did
  // not complete.
  std::vector<std::uint64_t> completedAt(std::size(cases), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    tweens.Float(0, 1, cases[i].duration, [](float) {})
        .SetDelay(cases[i].delay)
        .OnComplete([&, i] { completedAt[i] = Frame(); });
  }
  engine.RunFrames(100);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(completedAt[i], static_cast<std::uint64_t>(cases[i].completeFrame))
        << "duration " << cases[i].duration << ", delay " << cases[i].delay;
  }
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayIsOver) {
  GameObject* bead = MakeObject();
  tweens.Move(bead, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  engine.RunFrames(10);
  EXPECT_EQ(TransformOf(bead).GetPosition(), Vec3{});
  TransformOf(bead).SetPosition({2, 0, 0});  // moved by someone else during the delay
  engine.RunFrames(50);                      // 0.5 s into the run
  // Halfway from 2 to 10. A start read at creation would give 5 instead.
  EXPECT_NEAR(TransformOf(bead).GetPosition().x, 6.0f, 1e-3f);
}

TEST_F(TweenTiming, ZeroDurationWritesTheEndOnTheFirstFrame) {
  GameObject* bead = MakeObject();
  int completions = 0;
  tweens.ScaleTo(bead, 3.0f, 0).OnComplete([&] { ++completions; });
  // The value is written by the first frame's step, and the later frames must not complete the
  // tween again.
  engine.RunFrames(1);
  EXPECT_EQ(TransformOf(bead).GetLocalScale(), (Vec3{3, 3, 3}));
  engine.RunFrames(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, TimeScaleZeroStopsScaledTweensButNotRealOnes) {
  float scaled = 0, real = 0;
  int scaledCalls = 0, realCalls = 0;
  const Tween s = tweens.Float(0, 1, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  tweens.Float(0, 1, 1.0f, [&](float v) { real = v; })
      .SetEase(Ease::Linear)
      .SetUpdate(TimeClock::Real);
  tweens.DelayedCall(0.5f, [&] { ++scaledCalls; });
  tweens.DelayedCall(0.5f, [&] { ++realCalls; }, TimeClock::Real);
  // A quarter of a second passes on both clocks before game time stops. The 45 frames after that
  // bring the real clock to one second, while the scaled one stays at 0.25.
  engine.RunFrames(15);
  engine.SetTimeScale(0);
  engine.RunFrames(45);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(realCalls, 1);
  EXPECT_TRUE(s.IsActive());

  engine.SetTimeScale(2);
  // Each frame now moves game time by 2/60 s, so 0.75 s takes 22.5 frames, rounded up to 23.
  engine.RunFrames(23);  // 0.75 s of game time left at twice the speed
  EXPECT_EQ(scaled, 1.0f);
  EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTiming, RealClockIgnoresTheHitchCap) {
  float scaled = 0, real = 0;
  tweens.Float(0, 1, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  tweens.Float(0, 1, 1.0f, [&](float v) { real = v; })
      .SetEase(Ease::Linear)
      .SetUpdate(TimeClock::Real);
  engine.Frame(1.0);  // one long hitch: game time moves by the cap only
  // A linear run from 0 to 1 over one second makes the value equal to the elapsed game time, so it
  // can be compared with the cap directly.
  EXPECT_NEAR(scaled, engine.GetTime().maximumDeltaTime, 1e-6f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTiming, FloatHandsEveryStepItsValueAndEndsOnTo) {
  std::vector<float> seen;
  tweens.Float(2, -4, 0.1f, [&](float v) { seen.push_back(v); });
  engine.RunFrames(10);
  // 0.1 s is six frames with one value each; creating the tween does not call the setter.
  ASSERT_EQ(seen.size(), 6u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), -4.0f);
}

// The setter runs before OnUpdate in each step, so an update callback sees the new value. The
// frame on which the delay ends already writes a value, at the very start of the run, which makes
// four value and update pairs on frames 3 to 6.
TEST_F(TweenTiming, CallbacksRunInOrderStartUpdateComplete) {
  std::vector<std::string> log;
  tweens.Float(0, 1, 0.05f, [&](float) { log.push_back("value"); })
      .SetDelay(0.05f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnComplete([&] { log.push_back("complete"); });
  engine.RunFrames(2);
  EXPECT_TRUE(log.empty());
  engine.RunFrames(10);
  // Starts on frame 3 (the delay is 3 frames) and ends on frame 6.
  const std::vector<std::string> expected = {"start", "value", "update", "value",
                                             "update", "value", "update", "value",
                                             "update", "complete"};
  EXPECT_EQ(log, expected);
}

TEST_F(TweenTiming, TweenMadeInACallbackWaitsForTheNextFrame) {
  // Negative means that the inner tween has not stepped yet; its values run from 0 to 1, so the
  // marker cannot be mistaken for one.
  float second = -1;
  std::uint64_t secondFirstFrame = 0;
  // The call fires on frame 1 and adds a tween while the runner is stepping. The new one must not
  // be stepped in that same pass, so its first value comes on frame 2.
  tweens.DelayedCall(0, [&] {
    tweens.Float(0, 1, 1, [&](float v) {
      if (second < 0) secondFirstFrame = Frame();
      second = v;
    });
  });
  engine.RunFrames(1);
  EXPECT_EQ(second, -1);
  engine.RunFrames(1);
  EXPECT_EQ(secondFirstFrame, 2u);
}

TEST_F(TweenTiming, LocalAndWorldMovesUnderAParent) {
  GameObject* board = MakeObject("board");
  GameObject* a = MakeObject("a");
  GameObject* b = MakeObject("b");
  TransformOf(board).SetPosition({5, 0, 0});
  TransformOf(a).SetParent(&TransformOf(board), false);
  TransformOf(b).SetParent(&TransformOf(board), false);
  // The same numbers in two spaces: local x = 1 under a parent at 5 is world 6, while world x = 1
  // is local 1 - 5 = -4.
  tweens.MoveLocal(a, {1, 0, 0}, 0.5f);
  tweens.Move(b, {1, 0, 0}, 0.5f);
  engine.RunFrames(30);
  ExpectNear(TransformOf(a).GetPosition(), {6, 0, 0});
  ExpectNear(TransformOf(b).GetLocalPosition(), {-4, 0, 0});
}

TEST_F(TweenTiming, RelativeMovesAndScalesAddToTheStart) {
  GameObject* bead = MakeObject();
  TransformOf(bead).SetPosition({1, 2, 3});
  TransformOf(bead).SetLocalScale({2, 2, 2});
  tweens.Move(bead, {1, 0, -1}, 0.2f).SetRelative();
  // Relative scale is added, not multiplied: 2 + 0.5 = 2.5.
  tweens.ScaleTo(bead, 0.5f, 0.2f).SetRelative();
  engine.RunFrames(12);
  ExpectNear(TransformOf(bead).GetPosition(), {2, 2, 2});
  ExpectNear(TransformOf(bead).GetLocalScale(), {2.5f, 2.5f, 2.5f});
}

TEST_F(TweenTiming, FastRotationTakesTheShortArc) {
  GameObject* tube = MakeObject();
  tweens.RotateTo(tube, Vec3{0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  engine.RunFrames(30);
  ExpectSameRotation(TransformOf(tube).GetRotation(), Quat::Euler(0, 45, 0));
  engine.RunFrames(30);
  ExpectSameRotation(TransformOf(tube).GetRotation(), Quat::Euler(0, 90, 0));
}

// Sums the angle turned frame by frame, which a slerp to the same end would not reach.
float TurnedWhileRunning(Engine& engine, Transform& t, int frames) {
  float turned = 0;
  for (int i = 0; i < frames; ++i) {
    const Quat before = t.GetLocalRotation();
    engine.RunFrames(1);
    // Angle gives the shortest turn between two rotations, so the sum is right only while one
    // frame turns by less than 180 degrees.
    turned += Angle(before, t.GetLocalRotation());
  }
  return turned;
}

TEST_F(TweenTiming, BeyondThreeSixtyTurnsThroughTheEulerAngles) {
  GameObject* swirl = MakeObject();
  // Two full turns at 12 degrees per frame: 15 frames give 180 and the other 45 give 540. The end
  // equals the start, so an interpolation between the two rotations would not turn at all.
  tweens.RotateLocal(swirl, Vec3{0, 0, 720}, 1.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  const float turned = TurnedWhileRunning(engine, TransformOf(swirl), 15);
  EXPECT_NEAR(turned, 180, 0.5f);
  ExpectSameRotation(TransformOf(swirl).GetLocalRotation(), Quat::Euler(0, 0, 180));
  EXPECT_NEAR(TurnedWhileRunning(engine, TransformOf(swirl), 45), 540, 1.0f);
  ExpectSameRotation(TransformOf(swirl).GetLocalRotation(), Quat::Identity());
}

TEST_F(TweenTiming, LocalAxisAddSpinsAboutTheObjectsOwnForward) {
  GameObject* coin = MakeObject();
  const Quat tilted = Quat::Euler(30, 20, 0);
  // Tilted first, so that the object's own forward differs from its parent's z axis and a spin
  // about the wrong one would show.
  TransformOf(coin).SetLocalRotation(tilted);
  const Vec3 forward = TransformOf(coin).GetForward();
  tweens.RotateLocal(coin, Vec3{0, 0, 360}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  float turned = 0;
  for (int i = 0; i < 60; ++i) {
    const Quat before = TransformOf(coin).GetLocalRotation();
    engine.RunFrames(1);
    turned += Angle(before, TransformOf(coin).GetLocalRotation());
    // A spin about the forward axis leaves that axis where it is, so this has to hold on each
    // frame and not just at the end.
    ExpectNear(TransformOf(coin).GetForward(), forward, 1e-4f);
    // After 30 of 60 frames half the spin is done. The added turn stands on the right of the
    // product, which applies it in the object's own space.
    if (i == 29) ExpectSameRotation(TransformOf(coin).GetLocalRotation(), tilted * Quat::Euler(0, 0, 180));
  }
  EXPECT_NEAR(turned, 360, 1.0f);
  ExpectSameRotation(TransformOf(coin).GetLocalRotation(), tilted);
}

TEST_F(TweenTiming, RelativeBeyondThreeSixtyAddsToTheCurrentAngles) {
  GameObject* wheel = MakeObject();
  TransformOf(wheel).SetLocalEulerAngles({0, 0, 45});
  tweens.RotateLocal(wheel, Vec3{0, 0, 90}, 0.5f, RotateMode::FastBeyond360).SetRelative();
  engine.RunFrames(30);
  // The 90 degrees are added to the 45 already there.
  ExpectSameRotation(TransformOf(wheel).GetLocalRotation(), Quat::Euler(0, 0, 135));
}

TEST_F(TweenTiming, ValueTweensReadTheirGetterAtStartAndWriteTheirSetter) {
  Vec2 anchored{10, 20};
  Color tint = Color::White();
  float volume = 0.2f;
  int reads = 0;
  // The getter counts its reads: none during the delay, then exactly one when the run starts. The
  // address of the local serves as the target.
  tweens.TweenVec2(&anchored, [&] { ++reads; return anchored; }, [&](Vec2 v) { anchored = v; },
                   Vec2{-30, 40}, 0.5f)
      .SetDelay(0.25f);
  tweens.TweenColor(&tint, [&] { return tint; }, [&](Color c) { tint = c; },
                    Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.5f);
  tweens.TweenFloat(&volume, [&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f);
  engine.RunFrames(10);
  EXPECT_EQ(reads, 0);
  // Moved on frame 10, while the delay of 15 frames is still running, so the run must start from
  // here and not from {10, 20}.
  anchored = {0, 0};
  // Frame 35 is past the end of the two tweens without a delay and 20 frames into the delayed one.
  engine.RunFrames(25);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(tint, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(volume, 1.0f);
  // From where it was moved to: 1/3 s into 0.5 s, OutQuad gives 8/9 of the way.
  EXPECT_NEAR(anchored.x, -30 * 8.0f / 9, 0.01f);
  EXPECT_NEAR(anchored.y, 40 * 8.0f / 9, 0.01f);
  engine.RunFrames(10);
  EXPECT_EQ(anchored, (Vec2{-30, 40}));
}

TEST_F(TweenTiming, AlphaTweenLeavesTheOtherChannelsToOthers) {
  Color tint{1, 1, 1, 1};
  // The setter takes a whole color, so each step must read the current color and replace only its
  // alpha. Writing back the color from the start would undo the red set halfway through the fade.
  tweens.TweenAlpha(&tint, [&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 0.5f);
  engine.RunFrames(10);
  tint.r = 0.25f;  // a color change while it fades
  engine.RunFrames(20);
  EXPECT_EQ(tint, (Color{0.25f, 1, 1, 0}));
}

TEST_F(TweenTiming, Vec3AccessorTweenEndsOnTheValue) {
  Vec3 offset{1, 1, 1};
  // A null target is accepted: the tween runs through its accessors alone and belongs to no
  // object.
  tweens.TweenVec3(nullptr, [&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3{3, 2, 1},
                   0.3f);
  engine.RunFrames(18);
  EXPECT_EQ(offset, (Vec3{3, 2, 1}));
}

}  // namespace
}  // namespace mb::test
