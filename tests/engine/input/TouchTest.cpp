/*
 * Checks how queued input events become per-frame touches and a primary pointer. Each test builds
 * its own Input, pushes events and calls Sample to advance one frame, then reads that frame's
 * state through the getters. The order of Push and Sample calls thus decides which frame sees
 * which event.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace mb {
namespace {

TEST(TouchTest, PhasesAndDeltasAcrossFrames) {
  Input input;
  input.Push(InputEvent::TouchBegin(7, {100, 100}));
  input.Sample();
  ASSERT_EQ(input.GetTouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));

  input.Push(InputEvent::TouchMove(7, {110, 100}));
  input.Push(InputEvent::TouchMove(7, {120, 105}));
  // Both moves land in one frame, so the delta spans them: from (100, 100) to (120, 105) is (20,
  // 5), not just the last step of (10, 5).
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{120, 105}));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{20, 5}));

  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));

  input.Push(InputEvent::TouchEnd(7, {125, 105}));
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{5, 0}));

  input.Sample();
  EXPECT_EQ(input.GetTouchCount(), 0);
}

TEST(TouchTest, BeganAndEndedInOneFrameAreSeenInTwo) {
  Input input;
  input.Push(InputEvent::TouchBegin(1, {5, 5}));
  input.Push(InputEvent::TouchEnd(1, {5, 5}));
  // Only the begin is taken here; the end waits for the next Sample, or a quick tap would never be
  // seen as Began.
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.Sample();
  EXPECT_EQ(input.GetTouchCount(), 0);
}

TEST(TouchTest, SameFingerTouchingAgainWaitsForTheLiftToBeSeen) {
  Input input;
  input.Push(InputEvent::TouchBegin(1, {5, 5}));
  input.Sample();
  input.Push(InputEvent::TouchEnd(1, {5, 5}));
  input.Push(InputEvent::TouchBegin(1, {50, 50}));
  // The second begin has to wait: applied in this frame, it would overwrite the Ended phase of the
  // same finger id and a reader would miss the lift.
  input.Sample();
  ASSERT_EQ(input.GetTouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.Sample();
  ASSERT_EQ(input.GetTouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{50, 50}));
}

TEST(TouchTest, FirstFingerDrivesThePrimaryPointerOthersDoNot) {
  Input input;
  input.Push(InputEvent::TouchBegin(3, {10, 10}));
  input.Sample();
  EXPECT_TRUE(input.IsTouchSupported());
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.IsPrimaryTouch());
  EXPECT_TRUE(input.IsPointerPresent());

  input.Push(InputEvent::TouchBegin(4, {90, 90}));
  input.Push(InputEvent::TouchMove(4, {95, 95}));
  input.Push(InputEvent::TouchMove(3, {20, 10}));
  input.Sample();
  EXPECT_EQ(input.GetTouchCount(), 2);
  // Finger 3 came first, so it alone moves the mouse position, although finger 4 moved in the same
  // frame.
  EXPECT_EQ(input.GetMousePosition(), (Vec2{20, 10}));
  EXPECT_FALSE(input.GetMouseButtonDown(0));

  input.Push(InputEvent::TouchEnd(3, {20, 10}));
  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.IsPointerPresent());

  // The second finger stays a plain touch: the primary pointer is free but not taken.
  input.Push(InputEvent::TouchMove(4, {99, 99}));
  input.Sample();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{20, 10}));
}

TEST(TouchTest, CancelReleasesThePrimaryPointerWhereTheFingerWas) {
  Input input;
  input.Push(InputEvent::TouchBegin(0, {10, 10}));
  input.Sample();
  input.Push(InputEvent::TouchMove(0, {30, 30}));
  // A cancel carries no position, so the pointer is released at the last move, (30, 30).
  input.Push(InputEvent::TouchCancel(0));
  input.Sample();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{30, 30}));
}

TEST(TouchTest, MouseEventsAreIgnoredWhileAFingerIsPrimary) {
  Input input;
  input.Push(InputEvent::TouchBegin(0, {10, 10}));
  input.Push(InputEvent::PointerMove({500, 500}));
  input.Push(InputEvent::PointerUp({500, 500}));
  input.Sample();
  // The second Sample gives a held-back mouse event a frame to show up; the button must still be
  // down.
  input.Sample();
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{10, 10}));
}

TEST(TouchTest, OutOfRangeTouchIsADefaultTouch) {
  Input input;
  EXPECT_EQ(input.GetTouch(0).fingerId, -1);
  EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
  EXPECT_FALSE(input.IsTouchSupported());
}

TEST(TouchTest, EventsForUnknownFingersAreDropped) {
  Input input;
  input.Push(InputEvent::TouchMove(9, {1, 1}));
  input.Push(InputEvent::TouchEnd(9, {1, 1}));
  input.Sample();
  EXPECT_EQ(input.GetTouchCount(), 0);
  // Dropped means consumed: the events do not stay queued for a finger that might come later.
  EXPECT_EQ(input.GetPendingCount(), 0u);
}

}  // namespace
}  // namespace mb
