/*
 * Checks scripted gestures by playing them through a real Input. The script queues steps, Input
 * takes one step from it at each Sample, and the tests read the resulting button, touch and key
 * state. SamplePath, tested on its own first, spaces drag points evenly by length along a path.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace mb {
namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(SamplePathTest, EvenStepsByLengthAcrossCorners) {
  // An L of length 10 + 10 in 4 steps: 5, 10 (the corner), 15, 20.
  const std::vector<Vec2> points = SamplePath({{0, 0}, {10, 0}, {10, 10}}, 4);
  ASSERT_EQ(points.size(), 4u);
  ExpectNear(points[0], {5, 0});
  ExpectNear(points[1], {10, 0});
  ExpectNear(points[2], {10, 5});
  ExpectNear(points[3], {10, 10});
}

TEST(SamplePathTest, DegenerateInputs) {
  EXPECT_TRUE(SamplePath({}, 3).empty());
  EXPECT_TRUE(SamplePath({{1, 1}, {2, 2}}, 0).empty());
  const auto single = SamplePath({{4, 4}}, 2);
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[1], (Vec2{4, 4}));
  // The doubled point adds a segment of no length. The total is 4, so the first of two steps lies
  // 2 along, at (6,4).
  const auto repeated = SamplePath({{4, 4}, {4, 4}, {8, 4}}, 2);
  ExpectNear(repeated[0], {6, 4});
  ExpectNear(repeated[1], {8, 4});
}

class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override { input.AddSource(script); }
  Input input;
  ScriptedInput script;
};

TEST_F(ScriptedInputTest, PressDragReleaseOneStepPerFrame) {
  script.Press({0, 0}).Drag({{0, 0}, {30, 0}}, 3).Release();
  // One frame for the press, three for the drag and one for the release.
  EXPECT_EQ(script.GetRemainingFrames(), 5);

  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  std::vector<float> xs;
  for (int i = 0; i < 3; ++i) {
    input.Sample();
    EXPECT_TRUE(input.GetMouseButton(0));
    xs.push_back(input.GetMousePosition().x);
  }
  // The drag leaves out its starting point, where the press already is: 30 in three steps gives
  // 10, 20 and 30.
  EXPECT_EQ(xs, (std::vector<float>{10, 20, 30}));
  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // Release takes no position; it happens where the drag ended.
  EXPECT_EQ(input.GetMousePosition(), (Vec2{30, 0}));
  EXPECT_TRUE(script.IsDone());
}

TEST_F(ScriptedInputTest, TapIsPressThenReleaseOnTheNextFrame) {
  script.Wait(1).Tap({5, 6}).Back();
  input.Sample();
  EXPECT_FALSE(input.GetMouseButton(0));
  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{5, 6}));
  // Back has a frame of its own after the release.
  input.Sample();
  EXPECT_TRUE(input.GetBackKeyDown());
}

TEST_F(ScriptedInputTest, TwoFingersInOneFrame) {
  script.AddFrame({InputEvent::TouchBegin(0, {0, 0}), InputEvent::TouchBegin(1, {50, 0})})
      .TouchDrag(1, {{50, 0}, {50, 40}}, 2)
      .TouchEnd(1);
  input.Sample();
  EXPECT_EQ(input.GetTouchCount(), 2);
  input.Sample();
  // The path is 40 long in two steps, so each frame moves the finger by 20.
  EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{0, 20}));
  input.Sample();
  input.Sample();
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).position, (Vec2{50, 40}));
  // The first finger had no events after its start, yet it stays down and reads as stationary
  // while the other one ends.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
}  // namespace mb
