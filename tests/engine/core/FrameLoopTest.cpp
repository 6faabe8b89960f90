/*
 * Drives the engine with chosen frame lengths and checks what runs in each frame, and how often.
 * Real time is scaled and capped into game time, game time is cut into fixed steps of 0.02 s, and
 * a remainder too short for a step is carried over to later frames. Probe components and systems
 * count or record the calls they get. The scheduler tests use the same frames to check the order,
 * clocks and cancelling of delayed calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace mb {
namespace {

class StepCounter : public Component {
 public:
  int steps = 0;
  int frames = 0;

 protected:
  void FixedUpdate() override { ++steps; }
  void Update() override { ++frames; }
};

class RecordingSystem : public EngineSystem {
 public:
  std::vector<char> calls;
  void BeginFrame(Engine&) override { calls.push_back('B'); }
  void PhysicsStep(Engine&, float dt) override {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    calls.push_back('P');
  }
  void AfterUpdate(Engine&) override { calls.push_back('A'); }
};

TEST(FrameLoop, FixedStepsFollowGameTimeAtSixtyFramesPerSecond) {
  Engine engine;
  auto* c = engine.GetScene().CreateObject("c")->AddComponent<StepCounter>();
  engine.RunFrames(60);  // one second at the default 60 fps
  EXPECT_EQ(c->frames, 60);
  // One second of game time in steps of 0.02 s gives 50, so some of the 60 frames have no step.
  EXPECT_EQ(c->steps, 50);
  EXPECT_NEAR(engine.GetTime().time, 1.0, 1e-9);
}

TEST(FrameLoop, SystemsRunAroundTheSteps) {
  Engine engine;
  RecordingSystem sys;
  engine.AddSystem(sys);
  engine.Frame(0.04);
  // 0.04 s holds two steps of 0.02 s, both between BeginFrame and AfterUpdate.
  EXPECT_EQ(sys.calls, (std::vector<char>{'B', 'P', 'P', 'A'}));
  engine.AddSystem(sys);  // added once only
  sys.calls.clear();
  engine.Frame(0.01);
  // 0.01 s is too short for a step. A single B and A also show that adding the system again did
  // not register it twice.
  EXPECT_EQ(sys.calls, (std::vector<char>{'B', 'A'}));
}

TEST(FrameLoop, TimeScaleZeroStopsGameTimeAndStepsButNotRealTimeCalls) {
  Engine engine;
  auto* c = engine.GetScene().CreateObject("c")->AddComponent<StepCounter>();
  int realFired = 0, scaledFired = 0;
  engine.GetScheduler().After(1.0, [&] { ++realFired; }, TimeClock::Real);
  engine.GetScheduler().After(1.0, [&] { ++scaledFired; }, TimeClock::Scaled);
  engine.SetTimeScale(0);
  // RunFor counts real time; measured in game time it would never end at a scale of zero.
  engine.RunFor(2.0);
  EXPECT_EQ(c->steps, 0);
  EXPECT_GT(c->frames, 0);
  EXPECT_EQ(engine.GetTime().time, 0.0);
  EXPECT_EQ(realFired, 1);
  EXPECT_EQ(scaledFired, 0);
  engine.SetTimeScale(1);
  engine.RunFor(1.0);
  // The scaled call was not lost while time stood still: its whole second was still to run and
  // passes now.
  EXPECT_EQ(scaledFired, 1);
  EXPECT_EQ(c->steps, 50);
}

TEST(FrameLoop, HalfTimeScaleHalvesTheSteps) {
  Engine engine;
  auto* c = engine.GetScene().CreateObject("c")->AddComponent<StepCounter>();
  engine.SetTimeScale(0.5f);
  engine.RunFor(2.0);
  // Two real seconds at half speed are one second of game time, hence 50 steps.
  EXPECT_EQ(c->steps, 50);
}

TEST(FrameLoop, LongHitchRunsAtMostTheMaximumDelta) {
  Engine engine;
  auto* c = engine.GetScene().CreateObject("c")->AddComponent<StepCounter>();
  engine.Frame(5.0);
  EXPECT_EQ(c->steps, 2);  // 0.05 s of game time
  // Only game time is capped; the unscaled clock takes the full five seconds.
  EXPECT_NEAR(engine.GetTime().unscaledTime, 5.0, 1e-9);
}

/// Physics that costs more wall time than the game time it steps: each frame lasts as long as
/// its steps took, as in a window on a slow machine.
class SlowPhysics : public EngineSystem {
 public:
  explicit SlowPhysics(double secondsPerStep) : secondsPerStep_(secondsPerStep) {}
  void BeginFrame(Engine&) override { stepsThisFrame = 0; }
  void PhysicsStep(Engine&, float) override { ++stepsThisFrame; }
  // A fixed 5 ms for the rest of the frame plus the cost of its steps; two steps at 0.03 s make
  // 0.065 s.
  double FrameSeconds() const { return 0.005 + secondsPerStep_ * stepsThisFrame; }
  int stepsThisFrame = 0;

 private:
  double secondsPerStep_;
};

TEST(FrameLoop, PhysicsSlowerThanItsStepsDoesNotSpiral) {
  // One cost below the 0.02 s that a step covers and one above it. In the second case, without a
  // cap, each frame would call for more steps than the last.
  for (const double secondsPerStep : {0.014, 0.03}) {
    SCOPED_TRACE(secondsPerStep);
    Engine engine;
    SlowPhysics physics(secondsPerStep);
    engine.AddSystem(physics);
    double frame = 0.25;  // a hitch, such as a level load
    int most = 0;
    for (int i = 0; i < 120; ++i) {
      engine.Frame(frame);
      most = std::max(most, physics.stepsThisFrame);
      // Feeds the cost of this frame's steps back as the length of the next frame, which is the
      // loop that could spiral.
      frame = physics.FrameSeconds();
    }
    // The cap of 0.05 s is worth two and a half steps, so with the remainder carried over a frame
    // can reach three but not four.
    EXPECT_LE(most, 3);
    EXPECT_LE(frame, 0.005 + 3 * secondsPerStep);
    // The physics keeps up with the game clock, whatever the frames took.
    EXPECT_NEAR(engine.GetTime().fixedTime, engine.GetTime().time, 0.02);
  }
}

TEST(Scheduler, CallsFireInDueOrderAndCanBeCancelled) {
  Engine engine;
  std::vector<int> order;
  Scheduler& s = engine.GetScheduler();
  s.After(0.5, [&] { order.push_back(2); });
  s.After(0.2, [&] { order.push_back(1); });
  const auto id = s.After(0.3, [&] { order.push_back(99); });
  // Due at the same moment as the first call, so it has to fire after it, in the order they were
  // scheduled.
  s.After(0.5, [&] { order.push_back(3); }, TimeClock::Scaled, &order);
  EXPECT_TRUE(s.Cancel(id));
  // The id is spent after the first cancel, and the result tells the caller that nothing was
  // removed.
  EXPECT_FALSE(s.Cancel(id));
  engine.RunFor(1.0);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, CallScheduledFromACallWaitsForTheNextFrame) {
  Engine engine;
  int inner = 0;
  // Even with no delay the inner call waits a frame, so a call that keeps rescheduling itself
  // can't hold up the frame.
  engine.GetScheduler().After(0, [&] {
    engine.GetScheduler().After(0, [&] { ++inner; });
  });
  engine.RunFrames(1);
  EXPECT_EQ(inner, 0);
  engine.RunFrames(1);
  EXPECT_EQ(inner, 1);
}

TEST(Scheduler, CancelOwnerDropsOnlyThatOwnersCalls) {
  Engine engine;
  int a = 0, b = 0;
  int ownerA = 0, ownerB = 0;
  engine.GetScheduler().After(0.1, [&] { ++a; }, TimeClock::Real, &ownerA);
  engine.GetScheduler().After(0.1, [&] { ++b; }, TimeClock::Real, &ownerB);
  // An owner is known only by its address; the integers' values play no part.
  engine.GetScheduler().CancelOwner(&ownerA);
  engine.RunFor(0.5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST(Engine, ServicesAreFoundByType) {
  Engine engine;
  struct Thing { int v = 7; } thing;
  EXPECT_EQ(engine.Find<Thing>(), nullptr);
  engine.Provide(&thing);
  // The very same object comes back, not a copy, so it has to stay alive for as long as it is
  // looked up.
  ASSERT_EQ(engine.Find<Thing>(), &thing);
  EXPECT_EQ(engine.Find<Thing>()->v, 7);
}

}  // namespace
}  // namespace mb
