// Sequences: placement of items, the frames their callbacks fire on, kills.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

#include "tests/engine/tween/TweenFixture.h"

namespace mb::test {
namespace {

// Adds an event log to the fixture. Tests hang Mark callbacks on tweens and sequences, run frames,
// then ask on which frame and how often each name fired.
class SequenceTest : public TweenFixture {
 protected:
  // Records the frame of each named event.
  std::function<void()> Mark(const char* name) {
    // Frame() is read when the callback runs, not when it is made. The name is kept as a bare
    // pointer until then, so pass string literals.
    return [this, name] { events.push_back({name, Frame()}); };
  }
  // Gives the first frame on which the name fired, or 0 if it did not; the first frame is 1, so 0
  // is free for that.
  std::uint64_t FrameOf(const std::string& name) const {
    for (const auto& [n, frame] : events) {
      if (n == name) return frame;
    }
    return 0;
  }
  int CountOf(const std::string& name) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : events) count += e.first == name;
    return count;
  }

  std::vector<std::pair<std::string, std::uint64_t>> events;
};

TEST_F(SequenceTest, AppendedMovesRunOneAfterTheOtherFromWhereTheLastEnded) {
  GameObject* bead = MakeObject();
  Sequence seq = tweens.CreateSequence();
  // The second move reads its start only when its turn comes, so it sets out from {10, 0, 0}.
  // Frame 15 is halfway through the first move, x = 5, and frame 45 halfway through the second, y
  // = 2.
  seq.Append(tweens.Move(bead, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("first")))
      .Append(tweens.Move(bead, {10, 4, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("second")));
  seq.OnComplete(Mark("sequence"));
  EXPECT_FLOAT_EQ(seq.GetDuration(), 1.0f);
  engine.RunFrames(15);
  ExpectNear(TransformOf(bead).GetPosition(), {5, 0, 0}, 1e-3f);
  engine.RunFrames(30);
  ExpectNear(TransformOf(bead).GetPosition(), {10, 2, 0}, 1e-3f);
  engine.RunFrames(20);
  EXPECT_EQ(FrameOf("first"), 30u);
  EXPECT_EQ(FrameOf("second"), 60u);
  // The sequence completes on the same frame as its last item, not one later.
  EXPECT_EQ(FrameOf("sequence"), 60u);
  EXPECT_EQ(CountOf("sequence"), 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireOnTheirFrame) {
  // Callbacks take up no time. The float and the pause add up to 0.75 s, so the last callback
  // fires on frame 45. The inserted one sits at 0.1 s, frame 6, and does not move the point where
  // appending continues.
  tweens.CreateSequence()
      .AppendCallback(Mark("at start"))
      .Append(tweens.Float(0, 1, 0.5f, [](float) {}))
      .AppendInterval(0.25f)
      .AppendCallback(Mark("after pause"))
      .InsertCallback(0.1f, Mark("inserted"))
      .OnComplete(Mark("sequence"));
  engine.RunFrames(60);
  EXPECT_EQ(FrameOf("at start"), 1u);
  EXPECT_EQ(FrameOf("inserted"), 6u);
  EXPECT_EQ(FrameOf("after pause"), 45u);
  EXPECT_EQ(FrameOf("sequence"), 45u);
  EXPECT_EQ(CountOf("after pause"), 1);
}

TEST_F(SequenceTest, JoinRunsWithThePreviousItem) {
  GameObject* a = MakeObject();
  GameObject* b = MakeObject();
  Sequence seq = tweens.CreateSequence();
  seq.AppendInterval(0.25f)
      .Append(tweens.Move(a, {1, 0, 0}, 0.5f).OnStart(Mark("a starts")).OnComplete(Mark("a")))
      .Join(tweens.Move(b, {1, 0, 0}, 1.0f).OnStart(Mark("b starts")).OnComplete(Mark("b")))
      .OnComplete(Mark("sequence"));
  // The joined move starts together with the one before it, and the longer of the two counts: 0.25
  // + 1.0.
  EXPECT_FLOAT_EQ(seq.GetDuration(), 1.25f);
  engine.RunFrames(90);
  EXPECT_EQ(FrameOf("a starts"), 15u);
  EXPECT_EQ(FrameOf("b starts"), 15u);
  EXPECT_EQ(FrameOf("a"), 45u);
  EXPECT_EQ(FrameOf("b"), 75u);
  EXPECT_EQ(FrameOf("sequence"), 75u);
}

TEST_F(SequenceTest, InsertPlacesAtATimeAndChildDelaysCount) {
  GameObject* a = MakeObject();
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.ScaleTo(a, 2.0f, 0.5f).SetDelay(0.25f).OnStart(Mark("delayed")))
      .Insert(0.5f, tweens.Float(0, 1, 1.0f, [](float) {}).OnStart(Mark("inserted")));
  // The appended child takes 0.25 s of delay plus 0.5 s, ending at 0.75 s. The inserted one runs
  // from 0.5 s to 1.5 s and therefore sets the duration.
  EXPECT_FLOAT_EQ(seq.GetDuration(), 1.5f);
  engine.RunFrames(100);
  EXPECT_EQ(FrameOf("delayed"), 15u);
  EXPECT_EQ(FrameOf("inserted"), 30u);
}

TEST_F(SequenceTest, NestedSequencesAndTheSequencesOwnDelayAndClock) {
  Sequence inner = tweens.CreateSequence();
  inner.AppendInterval(0.25f).AppendCallback(Mark("inner"));
  Sequence outer = tweens.CreateSequence();
  outer.AppendInterval(0.25f).Append(inner).AppendCallback(Mark("outer"));
  // Own delay 0.5 s, outer pause 0.25 s and inner pause 0.25 s make 1 s, frame 60. Only the outer
  // sequence is put on the real clock; with game time stopped, the inner callback can fire only if
  // the outer one drives it.
  outer.SetDelay(0.5f).SetUpdate(TimeClock::Real);
  engine.SetTimeScale(0);
  engine.RunFrames(70);
  EXPECT_EQ(FrameOf("inner"), 60u);
  EXPECT_EQ(FrameOf("outer"), 60u);
}

TEST_F(SequenceTest, KillWithoutCompletionStopsEverythingSilently) {
  GameObject* bead = MakeObject();
  Tween move = tweens.Move(bead, {10, 0, 0}, 1.0f).OnComplete(Mark("move"));
  Sequence seq = tweens.CreateSequence();
  seq.Append(move).AppendCallback(Mark("callback")).OnComplete(Mark("sequence"));
  engine.RunFrames(30);
  const Vec3 where = TransformOf(bead).GetPosition();
  EXPECT_TRUE(tweens.Kill(seq));
  engine.RunFrames(60);
  EXPECT_TRUE(events.empty());
  // The child's own handle goes dead along with the sequence.
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(TransformOf(bead).GetPosition(), where);
}

TEST_F(SequenceTest, KillWithCompletionPlaysTheRestAtOnce) {
  GameObject* bead = MakeObject();
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.Move(bead, {10, 0, 0}, 1.0f).OnComplete(Mark("first")))
      .AppendCallback(Mark("callback"))
      .Append(tweens.ScaleTo(bead, 3.0f, 1.0f).OnComplete(Mark("second")))
      .OnComplete(Mark("sequence"));
  engine.RunFrames(10);
  // The rest plays inside this call, so each event carries the current frame, 10. The 120 frames
  // that follow would show up any item that was played twice.
  EXPECT_TRUE(tweens.Kill(seq, true));
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{10, 0, 0}));
  EXPECT_EQ(TransformOf(bead).GetLocalScale(), (Vec3{3, 3, 3}));
  engine.RunFrames(120);
  for (const char* name : {"first", "callback", "second", "sequence"}) {
    EXPECT_EQ(CountOf(name), 1) << name;
    EXPECT_EQ(FrameOf(name), 10u) << name;
  }
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  GameObject* bead = MakeObject();
  Sequence seq = tweens.CreateSequence();
  seq.AppendInterval(0.1f)
      .AppendCallback([&] { tweens.Kill(seq); })
      .Append(tweens.Move(bead, {1, 0, 0}, 0.2f).OnStart(Mark("move")))
      .OnComplete(Mark("sequence"));
  engine.RunFrames(60);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(TransformOf(bead).GetPosition(), Vec3{});
}

TEST_F(SequenceTest, KillTargetReachesSequencesAndTheirChildren) {
  GameObject* panel = MakeObject();
  GameObject* other = MakeObject();
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.Move(other, {1, 0, 0}, 1.0f)).SetTarget(panel);
  Sequence holder = tweens.CreateSequence();
  Tween child = tweens.ScaleTo(panel, 2.0f, 1.0f);
  holder.Append(tweens.Move(other, {0, 1, 0}, 1.0f)).Join(child);
  engine.RunFrames(5);
  // Counts the sequence aimed at the panel and the scale inside holder. The first sequence's own
  // child aims elsewhere and goes with its parent without being counted.
  EXPECT_EQ(tweens.KillTarget(panel), 2);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(child.IsActive());
  EXPECT_TRUE(holder.IsActive());  // its other child goes on
}

TEST_F(SequenceTest, AFreedChildIsDroppedAndTheSequenceGoesOn) {
  GameObject* doomed = MakeObject();
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.Move(doomed, {1, 0, 0}, 0.5f).OnComplete(Mark("doomed")))
      .AppendCallback(Mark("callback"))
      .OnComplete(Mark("sequence"));
  engine.RunFrames(5);
  engine.GetScene().Destroy(doomed);
  engine.RunFrames(60);
  EXPECT_EQ(CountOf("doomed"), 0);
  // The lost child keeps its 0.5 s on the timeline, so what follows still fires on frame 30
  // instead of moving forward.
  EXPECT_EQ(FrameOf("callback"), 30u);
  EXPECT_EQ(FrameOf("sequence"), 30u);
}

TEST_F(SequenceTest, ItemsAfterItStartedOrFromElsewhereAreRefused) {
  int warnings = 0;
  // Counts warnings only; each refused item is expected to log one.
  Log::Capture capture([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  GameObject* bead = MakeObject();
  Tween running = tweens.Move(bead, {1, 0, 0}, 1.0f);
  Sequence seq = tweens.CreateSequence();
  seq.Append(tweens.Float(0, 1, 0.5f, [](float) {}));
  engine.RunFrames(1);
  Sequence late = tweens.CreateSequence();
  late.Append(running);  // already running on its own
  seq.AppendCallback(Mark("too late")).AppendInterval(3);
  EXPECT_FLOAT_EQ(seq.GetDuration(), 0.5f);
  EXPECT_FLOAT_EQ(late.GetDuration(), 0.0f);
  Sequence self = tweens.CreateSequence();
  // A sequence cannot hold itself; accepting this would make a cycle.
  self.Append(self);
  EXPECT_FLOAT_EQ(self.GetDuration(), 0.0f);
  // One each for the running tween, the late callback, the late interval and the sequence added to
  // itself.
  EXPECT_EQ(warnings, 4);
  engine.RunFrames(60);
  EXPECT_EQ(CountOf("too late"), 0);
  // The refusal left the running move alone, so it still reached its end.
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{1, 0, 0}));
}

// Even with a duration of zero, completion waits for the first step instead of happening during
// setup.
TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
  tweens.CreateSequence().OnComplete(Mark("empty"));
  engine.RunFrames(3);
  EXPECT_EQ(FrameOf("empty"), 1u);
  EXPECT_EQ(CountOf("empty"), 1);
}

}  // namespace
}  // namespace mb::test
