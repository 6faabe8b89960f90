/*
 * Checks how queued input events become per-frame state. Tests push events and call Sample, which
 * stands for one frame; the getters then answer for that frame until the next Sample. Events apply
 * in order, but a press and its release are never folded into one frame: the release stays queued,
 * and whatever follows it waits too. The engine test checks that an installed Input samples once
 * per engine frame however many callers ask.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace mb {
namespace {

struct FrameState {
  bool down, held, up;
};

// Samples once per frame and records button 0. Events pushed beforehand may need several of these
// frames to drain.
std::vector<FrameState> RunPointerFrames(Input& input, int frames) {
  std::vector<FrameState> out;
  for (int i = 0; i < frames; ++i) {
    input.Sample();
    out.push_back({input.GetMouseButtonDown(0), input.GetMouseButton(0),
                   input.GetMouseButtonUp(0)});
  }
  return out;
}

void ExpectFrames(const std::vector<FrameState>& got, const std::vector<FrameState>& want) {
  // A fatal check, so a length mismatch returns from here before the loop can index past the
  // shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].down, want[i].down) << "frame " << i;
    EXPECT_EQ(got[i].held, want[i].held) << "frame " << i;
    EXPECT_EQ(got[i].up, want[i].up) << "frame " << i;
  }
}

TEST(InputTest, EventsTakeEffectAtTheNextSampleOnly) {
  Input input;
  input.Push(InputEvent::PointerDown({10, 20}));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{10, 20}));
}

TEST(InputTest, DownHeldUpAreExactPerFrame) {
  Input input;
  input.Push(InputEvent::PointerDown({1, 1}));
  auto frames = RunPointerFrames(input, 2);
  input.Push(InputEvent::PointerUp({1, 1}));
  auto rest = RunPointerFrames(input, 2);
  // The release is pushed only after two frames have run, so the joined list covers press, hold,
  // release and rest.
  frames.insert(frames.end(), rest.begin(), rest.end());
  ExpectFrames(frames, {{true, true, false}, {false, true, false}, {false, false, true},
                        {false, false, false}});
}

TEST(InputTest, PressAndReleaseInOneFrameSpreadOverTwoFrames) {
  Input input;
  input.Push(InputEvent::PointerDown({5, 5}));
  input.Push(InputEvent::PointerMove({6, 6}));
  input.Push(InputEvent::PointerUp({7, 7}));
  // This sample applies the press and the move, then stops at the release, because the button went
  // down in this same frame.
  input.Sample();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{6, 6}));  // the move before the release applied
  input.Sample();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.GetMousePosition(), (Vec2{7, 7}));
}

TEST(InputTest, TwoQuickTapsInOneFrameKeepTheirOrderOverFourFrames) {
  Input input;
  for (int i = 0; i < 2; ++i) {
    input.Push(InputEvent::PointerDown({0, 0}));
    input.Push(InputEvent::PointerUp({0, 0}));
  }
  // Four events take four frames, one each. The fifth shows that nothing is left in the queue.
  ExpectFrames(RunPointerFrames(input, 5),
               {{true, true, false}, {false, false, true}, {true, true, false},
                {false, false, true}, {false, false, false}});
}

TEST(InputTest, RepeatedDownWhileHeldIsNoNewPress) {
  Input input;
  input.Push(InputEvent::PointerDown({0, 0}));
  input.Sample();
  input.Push(InputEvent::PointerDown({3, 3}));
  input.Sample();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  // The repeated press is no new edge, but its position still counts.
  EXPECT_EQ(input.GetMousePosition(), (Vec2{3, 3}));
}

TEST(InputTest, OnlyButtonZeroExists) {
  Input input;
  input.Push(InputEvent::PointerDown({0, 0}));
  input.Sample();
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  // An index outside the range, even a negative one, reads as not pressed.
  EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST(InputTest, MouseDeltaIsPerFrame) {
  Input input;
  input.Push(InputEvent::PointerMove({10, 10}));
  input.Sample();
  input.Push(InputEvent::PointerMove({15, 12}));
  input.Push(InputEvent::PointerMove({20, 30}));
  input.Sample();
  // The delta spans the whole frame, from (10,10) at the last sample to (20,30), not just the last
  // move.
  EXPECT_EQ(input.GetMouseDelta(), (Vec2{10, 20}));
  input.Sample();
  // A frame without moves must reset the delta, or the pointer would seem to go on moving.
  EXPECT_EQ(input.GetMouseDelta(), (Vec2{0, 0}));
}

TEST(InputTest, PointerPresenceFollowsMouseAndLeave) {
  Input input;
  input.Sample();
  EXPECT_FALSE(input.IsPointerPresent());
  input.Push(InputEvent::PointerMove({1, 1}));
  input.Sample();
  EXPECT_TRUE(input.IsPointerPresent());
  input.Push(InputEvent::PointerLeave());
  input.Sample();
  EXPECT_FALSE(input.IsPointerPresent());
}

TEST(InputTest, BackKeyIsDownForOneFrameEachPress) {
  Input input;
  input.Push(InputEvent::BackKey());
  input.Push(InputEvent::BackKey());
  std::vector<bool> seen;
  for (int i = 0; i < 3; ++i) {
    input.Sample();
    seen.push_back(input.GetBackKeyDown());
  }
  // Two presses queued together come out one per frame, so neither is lost; the third frame is
  // quiet.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(InputTest, ResizeChangesTheScreenInEventOrder) {
  Input input;
  // The size that holds until a resize event has been sampled.
  EXPECT_EQ(input.GetScreen(), (Screen{1242, 2688}));
  input.Push(InputEvent::ScreenResize(540, 1170));
  input.Sample();
  EXPECT_EQ(input.GetScreenWidth(), 540);
  EXPECT_EQ(input.GetScreenHeight(), 1170);
}

TEST(InputTest, SamplesOncePerEngineFrameWhoeverAsksFirst) {
  Engine engine;
  Input input;
  input.Install(engine);
  EXPECT_EQ(engine.Find<Input>(), &input);
  input.Push(InputEvent::PointerDown({0, 0}));
  engine.RunFrames(1);
  EXPECT_EQ(input.GetFrameCount(), 1u);
  // Sampling again here would clear the press edge before other readers in this frame had seen it.
  input.BeginFrame(engine);  // a second caller in the same frame
  EXPECT_EQ(input.GetFrameCount(), 1u);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  engine.RunFrames(1);
  EXPECT_EQ(input.GetFrameCount(), 2u);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST(InputTest, TopLeftWindowPointsFlipToBottomLeft) {
  // The flipped y is the height minus y: 100 - 0 gives 100, and below 100 - 100 gives 0.
  EXPECT_EQ(ScreenPointFromTopLeft(10, 0, 100), (Vec2{10, 100}));
  EXPECT_EQ(ScreenPointFromTopLeft(10, 100, 100), (Vec2{10, 0}));
}

}  // namespace
}  // namespace mb
