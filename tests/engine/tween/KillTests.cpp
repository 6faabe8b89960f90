// Kills with and without completion, kills from callbacks, stale handles, freed targets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace mb::test {
namespace {

using Kill = TweenFixture;

struct Counts {
  // Times OnUpdate ran, added up over each tween that shares this struct.
  int updates = 0;
  int completions = 0;
};

// Both callbacks hold counts by reference, so it must outlive the tween's last callback. One
// Counts may serve several tweens.
Tween Counted(Tween tween, Counts& counts) {
  return tween.OnUpdate([&counts] { ++counts.updates; })
      .OnComplete([&counts] { ++counts.completions; });
}

TEST_F(Kill, WithoutCompletionTheValueStaysAndNothingIsCalled) {
  GameObject* bead = MakeObject();
  Counts counts;
  const Tween move = Counted(tweens.Move(bead, {10, 0, 0}, 1.0f), counts);
  // A third of the way through the one-second move, so the value is clearly between start and end
  // when the kill comes.
  engine.RunFrames(20);
  const Vec3 where = TransformOf(bead).GetPosition();
  const int updates = counts.updates;
  EXPECT_TRUE(tweens.Kill(move));
  // The first kill ended the tween, so the same handle now names nothing and the call reports
  // false.
  EXPECT_FALSE(tweens.Kill(move));
  engine.RunFrames(60);
  EXPECT_EQ(TransformOf(bead).GetPosition(), where);
  EXPECT_EQ(counts.updates, updates);
  EXPECT_EQ(counts.completions, 0);
}

TEST_F(Kill, WithCompletionJumpsToTheEndAndCompletesOnce) {
  GameObject* bead = MakeObject();
  Counts counts;
  const Tween move = Counted(tweens.Move(bead, {10, 0, 0}, 1.0f), counts);
  engine.RunFrames(20);
  EXPECT_TRUE(tweens.Kill(move, true));
  // The end value is there as soon as Kill returns; no further frame is needed to write it.
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{10, 0, 0}));
  EXPECT_EQ(counts.completions, 1);
  EXPECT_FALSE(tweens.Kill(move, true));
  engine.RunFrames(60);
  EXPECT_EQ(counts.completions, 1);
}

TEST_F(Kill, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
  GameObject* bead = MakeObject();
  TransformOf(bead).SetPosition({1, 1, 1});
  const Tween move = tweens.Move(bead, {2, 0, 0}, 1.0f).SetDelay(5).SetRelative();
  // No frame has run and the delay is 5 s, so the start has not been read yet. Completion has to
  // read {1, 1, 1} first and then add the relative {2, 0, 0}, giving {3, 1, 1}.
  tweens.Kill(move, true);
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{3, 1, 1}));
}

TEST_F(Kill, DelayedCallsNeverFireWhenKilledAndFireAtOnceWhenCompleted) {
  int calls = 0;
  // Adding 1 in one call and 10 in the other lets the total tell which ran: 10 means only the
  // completed one did.
  const Tween quiet = tweens.DelayedCall(0.5f, [&] { calls += 1; });
  const Tween loud = tweens.DelayedCall(0.5f, [&] { calls += 10; });
  tweens.Kill(quiet);
  tweens.Kill(loud, true);
  EXPECT_EQ(calls, 10);
  engine.RunFrames(60);
  EXPECT_EQ(calls, 10);
}

TEST_F(Kill, KillTargetStopsEveryTweenOfThatTargetOnly) {
  GameObject* bead = MakeObject();
  GameObject* other = MakeObject();
  float alpha = 1;
  Counts beadCounts, otherCounts;
  Counted(tweens.Move(bead, {1, 0, 0}, 1.0f), beadCounts);
  Counted(tweens.ScaleTo(bead, 2.0f, 1.0f), beadCounts);
  // The accessors touch a local float, yet the tween is filed under bead, so KillTarget finds it
  // together with the two transform tweens and returns 3.
  Counted(tweens.TweenFloat(bead, [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1.0f),
          beadCounts);
  Counted(tweens.Move(other, {1, 0, 0}, 1.0f), otherCounts);
  engine.RunFrames(10);
  EXPECT_TRUE(tweens.IsTweening(bead));
  EXPECT_EQ(tweens.KillTarget(bead, true), 3);
  EXPECT_FALSE(tweens.IsTweening(bead));
  EXPECT_EQ(beadCounts.completions, 3);
  EXPECT_EQ(TransformOf(bead).GetLocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(tweens.KillTarget(bead), 0);
  engine.RunFrames(60);
  EXPECT_EQ(otherCounts.completions, 1);
}

TEST_F(Kill, ATweenMayKillItselfFromItsOwnCallbacks) {
  GameObject* bead = MakeObject();
  Counts counts;
  // The callback captures this variable by reference and needs the handle inside, so the tween is
  // stored first and its callbacks are attached afterwards.
  Tween move = tweens.Move(bead, {10, 0, 0}, 1.0f);
  move.OnUpdate([&] {
    // The kill lands in the middle of the tween's own step, which must then stop: no fourth update
    // and no completion.
    if (++counts.updates == 3) tweens.Kill(move);
  });
  move.OnComplete([&] { ++counts.completions; });
  engine.RunFrames(60);
  EXPECT_EQ(counts.updates, 3);
  EXPECT_EQ(counts.completions, 0);
  EXPECT_LT(TransformOf(bead).GetPosition().x, 10);
}

TEST_F(Kill, CompletingItselfFromItsOwnUpdateCompletesOnce) {
  GameObject* bead = MakeObject();
  Counts counts;
  Tween move = tweens.Move(bead, {10, 0, 0}, 1.0f);
  // Trace of frame 1: the update counts 1 and asks for completion, which writes the end and calls
  // this again for 2. The nested kill is ignored, then OnComplete counts 1 and its own kill is
  // ignored too. Without that guard the calls would recurse.
  move.OnUpdate([&] {
    ++counts.updates;
    tweens.Kill(move, true);  // again from the completing update: ignored
  });
  move.OnComplete([&] {
    ++counts.completions;
    tweens.Kill(move, true);
  });
  engine.RunFrames(60);
  EXPECT_EQ(counts.completions, 1);
  EXPECT_EQ(counts.updates, 2);  // the frame's update, then the completing one
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{10, 0, 0}));
}

TEST_F(Kill, ACallbackMayKillTweensBeforeAndAfterItInTheFrame) {
  std::vector<float> before, after;
  // Declared ahead so the killer's callback can refer to both. Tweens step in the order they were
  // made: early, killer, late. The call is due after 0.05 s, on frame 3, when early has already
  // stepped and late has not.
  Tween killer, late;
  Tween early = tweens.Float(0, 1, 1.0f, [&](float v) { before.push_back(v); });
  killer = tweens.DelayedCall(0.05f, [&] {
    tweens.Kill(early);
    tweens.Kill(late);
    tweens.Kill(killer);
  });
  late = tweens.Float(0, 1, 1.0f, [&](float v) { after.push_back(v); });
  engine.RunFrames(30);
  EXPECT_EQ(before.size(), 3u);  // stepped before the call on frame 3
  EXPECT_EQ(after.size(), 2u);   // killed before its turn on frame 3
}

TEST_F(Kill, KillTargetFromACompletionCallbackOfThatTarget) {
  GameObject* bead = MakeObject();
  int completions = 0;
  tweens.ScaleTo(bead, 2.0f, 0.1f).OnComplete([&] {
    ++completions;
    // Runs on frame 6, when the scale ends. The move is completed from inside this callback,
    // giving the second completion, while the scale that is already completing is not completed
    // again.
    tweens.KillTarget(bead, true);
  });
  tweens.Move(bead, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  engine.RunFrames(10);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(TransformOf(bead).GetPosition(), (Vec3{5, 0, 0}));
}

TEST_F(Kill, KillAllStopsEverythingAtTheTopLevel) {
  int completions = 0;
  for (int i = 0; i < 5; ++i) tweens.DelayedCall(1, [&] { ++completions; });
  tweens.CreateSequence().AppendInterval(1).AppendCallback([&] { ++completions; });
  // Five delayed calls plus one sequence make 6; what the sequence contains is not counted
  // separately.
  EXPECT_EQ(tweens.KillAll(), 6);
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
  engine.RunFrames(90);
  EXPECT_EQ(completions, 0);
}

TEST_F(Kill, StaleHandlesNameNothingEvenWhenTheSlotIsReused) {
  const Tween first = tweens.DelayedCall(0, [] {});
  engine.RunFrames(1);  // completes and frees its slot
  EXPECT_FALSE(tweens.IsActive(first));
  int calls = 0;
  const Tween second = tweens.DelayedCall(1, [&] { ++calls; });
  // The slot index is the same for both tweens, so a handle must carry more than the index to tell
  // them apart.
  EXPECT_EQ(second.GetHandle().index, first.GetHandle().index);
  EXPECT_FALSE(tweens.Kill(first, true));
  // Setters on a stale handle must do nothing. Had they reached the second tween, its call would
  // be put off by 3 s, past the 60 frames run below.
  Tween(first).SetDelay(3).OnComplete([&] { calls += 100; });
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(tweens.IsActive(TweenHandle{}));
  engine.RunFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Kill, FreedObjectsDropTheirTweensWithoutCallbacks) {
  GameObject* parent = MakeObject("parent");
  GameObject* child = MakeObject("child");
  TransformOf(child).SetParent(&TransformOf(parent));
  Counts counts;
  const Tween own = Counted(tweens.Move(parent, {1, 0, 0}, 1.0f), counts);
  const Tween childs = Counted(tweens.PunchScale(child, {1, 1, 1}, 1.0f), counts);
  engine.RunFrames(5);
  const int updates = counts.updates;
  // Destroying the parent takes the child along, but both stay until the coming frame has stepped.
  // That is why the update count rises by exactly 2, one for each tween, before the tweens are
  // dropped.
  engine.GetScene().Destroy(parent);
  engine.RunFrames(1);  // still stepped on its last frame, then freed
  EXPECT_FALSE(tweens.IsActive(own));
  EXPECT_FALSE(tweens.IsActive(childs));
  EXPECT_EQ(tweens.KillTarget(parent, true), 0);
  engine.RunFrames(60);
  EXPECT_EQ(counts.updates, updates + 2);
  EXPECT_EQ(counts.completions, 0);
}

struct Light : Component {
  Color color = Color::White();
};

// The tween's target is a component, not the object itself, yet destroying the object must drop
// the tween before its setter writes to a light that is gone.
TEST_F(Kill, ComponentTargetsAreLinkedToTheirObject) {
  GameObject* lamp = MakeObject();
  Light* light = lamp->AddComponent<Light>();
  int completions = 0;
  const Tween fade = tweens
                         .TweenColor(light, [light] { return light->color; },
                                     [light](Color c) { light->color = c; }, Color::Black(), 1.0f)
                         .OnComplete([&] { ++completions; });
  engine.RunFrames(5);
  EXPECT_TRUE(tweens.IsTweening(light));
  engine.GetScene().Destroy(lamp);
  engine.RunFrames(60);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(Kill, ExplicitLinkDropsAValueTween) {
  GameObject* panel = MakeObject();
  // The setter shares ownership of the float, so the storage lives as long as the callback does.
  auto value = std::make_shared<float>(0.0f);
  // A plain value tween has no target, so SetLink is what ties its life to the panel.
  const Tween t = tweens.Float(0, 1, 1, [value](float v) { *value = v; }).SetLink(panel);
  engine.GetScene().Destroy(panel);
  engine.RunFrames(2);
  EXPECT_FALSE(t.IsActive());
}

// Builds its own engine instead of using the fixture, because here the runner has to be destroyed
// first.
TEST(TweenRunnerLifetime, ARunnerMayGoBeforeTheScene) {
  Engine engine;
  GameObject* bead = engine.GetScene().CreateObject("bead");
  {
    TweenRunner tweens(engine);
    engine.AddSystem(tweens);
    tweens.Move(bead, {1, 0, 0}, 1.0f);
    engine.RunFrames(2);
    // Must come before the end of the scope, or the frame loop would go on stepping a destroyed
    // runner.
    engine.RemoveSystem(tweens);
  }
  engine.GetScene().Destroy(bead);
  engine.RunFrames(1);  // the destroy listener must not reach the dead runner
  EXPECT_EQ(engine.GetScene().GetObjectCount(), 0u);
}

}  // namespace
}  // namespace mb::test
