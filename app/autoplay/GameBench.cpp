#include "app/autoplay/GameBench.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/AllocationCount.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/BenchTiming.h"
#include "app/autoplay/RawMirror.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

constexpr int kDefaultBeads = 101;
constexpr int kWarmUpFrames = 240;     ///< after the tap: the first strokes are under way
constexpr int kHandOverLimit = 1800;   ///< frames to wait for the level to be handed over
constexpr float kPhysicsStep = 0.02f;
constexpr float kFallenBelow = -5;     ///< a bead this far under the board has left it
constexpr int kDrawnFrames = 300;      ///< `magbead bench`: frames of play drawn as the window does
constexpr int kRepeatedLoads = 7;      ///< `magbead bench`: loads timed after the first one
constexpr int kFramesBetweenLoads = 60;

using bench::Clock;
using bench::MsSince;
using bench::Percentile;

const char* ColliderOf(const GameContent& content, BallShape shape) {
  const int slot = BallPrefabSlot(shape);
  if (slot < 0 || slot >= static_cast<int>(content.ballPrefabs.size())) return "";
  return content.ballPrefabs[static_cast<std::size_t>(slot)].collider.c_str();
}

/// The level played: the first one of the usual 101 beads whose beads are boxes (or spheres),
/// made to hold `beads`.
int ChooseLevel(GameContent& content, int beads, bool sphere) {
  int chosen = 0;
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    const LevelController& level = content.levels[i];
    const bool fits = sphere ? level.ballShape == BallShape::Sphere
                             : std::string(ColliderOf(content, level.ballShape)) == "box";
    if (level.BallCount + 1 == kDefaultBeads && fits) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  if (!content.levels.empty()) RescaleLevel(content.levels[static_cast<std::size_t>(chosen)], beads);
  return chosen;
}

/// The dynamic bodies Bullet moves in a step, and those of them that rest but are kept awake
/// by others in their island (Bullet sleeps whole islands only).
struct AwakeCount {
  int awake = 0;
  int resting = 0;
};

AwakeCount CountAwake(PhysicsWorld& physics) {
  AwakeCount count;
  const btCollisionObjectArray& objects = physics.GetState().bullet.World().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& object = *objects[i];
    if (object.isStaticOrKinematicObject() || !object.isActive()) continue;
    ++count.awake;
    if (object.getActivationState() == WANTS_DEACTIVATION) ++count.resting;
  }
  return count;
}

/// Frames with the player until it has tapped to start and played a little. The raw world
/// takes every step beside the game's from the level's start, so that its contact pairs come
/// and go as the game's do: Bullet's contact pass reads its pairs in the order they arrived,
/// and a world after some seconds of play walks them more slowly than a fresh copy would.
void WarmUp(Engine& engine, GameWorld& world, Autoplayer& player, RawMirror& raw) {
  const GameManager& game = *world.gameManager;
  int afterTap = 0;
  for (int frame = 0; frame < kHandOverLimit && afterTap < kWarmUpFrames; ++frame) {
    player.Act(world.input);
    const std::uint64_t steps = world.physics.GetStepCount();
    engine.Frame(engine.GetTargetFrameTime());
    if (game.userTapped && game.gameInProgress) ++afterTap;
    if (world.physics.GetStepCount() == steps) continue;
    raw.Sync();
    raw.Step(kPhysicsStep);
  }
}

int BeadsCarriedBack(const GameWorld& world) {
  const BoardController* board = world.gameManager->board;
  return board ? board->lostBeadsReturned : 0;
}

/// Frames on the rested board: the game's frame with a step, and raw Bullet's step beside it.
void MeasureSettled(Engine& engine, GameWorld& world, RawMirror& raw, int seconds, BenchResult& result) {
  // The player lifts its finger (the tube stops pulling) and leaves the board alone.
  ScriptedInput lift;
  lift.Release();
  world.input.AddSource(lift);
  const int restFrames = seconds * 60;
  const int returnedBefore = BeadsCarriedBack(world);
  for (int frame = 0; frame < restFrames; ++frame) engine.Frame(engine.GetTargetFrameTime());
  result.settledCarriedBack = BeadsCarriedBack(world) - returnedBefore;
  world.input.RemoveSource(lift);
  result.settledBodies = static_cast<int>(world.gameManager->balls.size());
  for (const BallController* ball : world.gameManager->balls) {
    const Rigidbody* body = ball ? ball->GetBody() : nullptr;
    if (!body || body->IsSleeping()) continue;
    ++result.settledAwake;
    if (ball->GetTransform().GetPosition().y < kFallenBelow) ++result.settledFallen;
  }
  std::vector<double> game, rawSteps;
  for (int frame = 0; frame < 240; ++frame) {
    const std::uint64_t steps = world.physics.GetStepCount();
    const Clock::time_point start = Clock::now();
    engine.Frame(engine.GetTargetFrameTime());
    const double ms = MsSince(start);
    if (world.physics.GetStepCount() == steps) continue;
    game.push_back(ms);
    raw.Sync();
    const Clock::time_point rawStart = Clock::now();
    raw.Step(kPhysicsStep);
    rawSteps.push_back(MsSince(rawStart));
  }
  result.settledFrameMs = Percentile(game, 0.5);
  result.settledRawMs = Percentile(rawSteps, 0.5);
}

/// A fresh load of the same level: the board, the tube and every bead placed, with the
/// bodies that the next step would otherwise make. In ms.
double TimeLevelLoad(Engine& engine, GameManager& game, PhysicsWorld& physics) {
  game.Reset();
  const Clock::time_point loadStart = Clock::now();
  game.LoadLevel();
  physics.CreatePendingBodies();
  const double ms = MsSince(loadStart);
  engine.Frame(engine.GetTargetFrameTime());
  return ms;
}

/// More loads, each after a second of play of the level loaded before: the first load, after
/// the long play, the drawing and the rest, is a single figure, which a busy machine moved
/// between 0.5 and 1.4 ms at 101 beads from run to run.
void MeasureRepeatedLoads(Engine& engine, GameWorld& world, Autoplayer& player, int count, BenchResult& result) {
  std::vector<double> loads;
  for (int i = 0; i < count; ++i) {
    for (int frame = 0; frame < kFramesBetweenLoads; ++frame) {
      player.Act(world.input);
      engine.Frame(engine.GetTargetFrameTime());
    }
    loads.push_back(TimeLevelLoad(engine, *world.gameManager, world.physics));
  }
  result.repeatedLoads = count;
  result.repeatedLoadMs = Percentile(loads, 0.5);
  result.repeatedLoadMinMs = Percentile(loads, 0);
  result.repeatedLoadMaxMs = Percentile(loads, 1);
}

}  // namespace

BenchResult RunGameBench(const GameContent& bundled, const BenchSettings& settings) {
  GameContent content = bundled;
  const int level = ChooseLevel(content, settings.beads, settings.sphereLevel);
  MemoryPrefStore store;
  Progress progress(store);
  progress.SetNewUser();
  progress.SetCurrentLevel(level);
  const Services none;  // the game alone: no ads, analytics or haptics
  BenchResult result;
  result.level = level;
  result.shape = std::string(BallShapeName(content.levels[static_cast<std::size_t>(level)].ballShape));
  Engine engine(EngineSettings{.seed = settings.seed});
  auto world = BuildGame(engine, content, store, none, GameOptions{.screen = Screen{540, 1170}});
  GameManager& game = *world->gameManager;
  Autoplayer player(*world, AutoplaySettings{.seed = settings.seed});
  RawMirror raw(world->physics);
  WarmUp(engine, *world, player, raw);
  result.beads = static_cast<int>(game.balls.size());
  // A copy made now, its pairs in a fresh world's order: how much of the game's excess over
  // raw Bullet is the world's age rather than the layer.
  RawMirror fresh(world->physics);

  result.rawBodies = raw.GetBodyCount();
  std::vector<double> stepped, every, rawSteps, freshSteps, gameBullet, rest, paired, awake, resting;
  rest.reserve(static_cast<std::size_t>(settings.frames));
  paired.reserve(static_cast<std::size_t>(settings.frames));
  awake.reserve(static_cast<std::size_t>(settings.frames));
  resting.reserve(static_cast<std::size_t>(settings.frames));
  gameBullet.reserve(static_cast<std::size_t>(settings.frames));
  freshSteps.reserve(static_cast<std::size_t>(settings.frames));
  stepped.reserve(static_cast<std::size_t>(settings.frames));
  every.reserve(static_cast<std::size_t>(settings.frames));
  rawSteps.reserve(static_cast<std::size_t>(settings.frames));
  std::uint64_t allocations = 0;
  for (int frame = 0; frame < settings.frames; ++frame) {
    player.Act(world->input);  // the player's thinking is not the game's frame
    const std::uint64_t steps = world->physics.GetStepCount();
    const std::uint64_t before = GetAllocationCount();
    const Clock::time_point start = Clock::now();
    engine.Frame(engine.GetTargetFrameTime());
    const double ms = MsSince(start);
    const std::uint64_t allocated = GetAllocationCount() - before;
    allocations += allocated;
    result.framesWithAllocations += allocated > 0 ? 1 : 0;
    every.push_back(ms);
    if (world->physics.GetStepCount() == steps) continue;
    stepped.push_back(ms);
    gameBullet.push_back(1000.0 * world->physics.GetLastBulletStepSeconds());
    rest.push_back(ms - gameBullet.back());
    const AwakeCount count = CountAwake(world->physics);
    awake.push_back(count.awake);
    resting.push_back(count.resting);
    raw.Sync();
    const Clock::time_point rawStart = Clock::now();
    raw.Step(kPhysicsStep);
    rawSteps.push_back(MsSince(rawStart));
    if (rawSteps.back() > 0) paired.push_back(ms / rawSteps.back());
    fresh.Sync();
    const Clock::time_point freshStart = Clock::now();
    fresh.Step(kPhysicsStep);
    freshSteps.push_back(MsSince(freshStart));
  }
  result.framesMeasured = settings.frames;
  result.freshRawStepMs = Percentile(freshSteps, 0.5);
  result.frameMs = Percentile(stepped, 0.5);
  result.frameP95Ms = Percentile(stepped, 0.95);
  result.anyFrameMs = Percentile(every, 0.5);
  result.rawStepMs = Percentile(rawSteps, 0.5);
  result.rawP95Ms = Percentile(rawSteps, 0.95);
  result.pairedRatio = Percentile(paired, 0.5);
  result.gameBulletMs = Percentile(gameBullet, 0.5);
  result.restOfFrameMs = Percentile(rest, 0.5);
  result.awakeBodies = Percentile(awake, 0.5);
  result.restingAwakeBodies = Percentile(resting, 0.5);
  result.allocationsPerFrame = settings.frames > 0 ? static_cast<double>(allocations) / settings.frames : 0;
  result.beadsHome = game.CalculatedNumberOfBallsHome();
  result.moves = player.GetMoves();
  if (settings.drawFrames > 0) {
    result.drawing =
        MeasureDrawing(engine, *world, player, settings.drawFrames, settings.drawWidth, settings.drawHeight);
  }
  if (settings.settleSeconds > 0) MeasureSettled(engine, *world, raw, settings.settleSeconds, result);

  result.loadMs = TimeLevelLoad(engine, game, world->physics);
  if (settings.repeatedLoads > 0) MeasureRepeatedLoads(engine, *world, player, settings.repeatedLoads, result);
  return result;
}

void PrintBenchResult(const BenchResult& r, std::ostream& out) {
  const bool many = r.beads >= 1000;
  const double ratioGoal = many ? 1.10 : 1.15;
  char text[1400];
  std::snprintf(text, sizeof text,
                "level %d (%s beads): %d beads, %d frames of play measured (%d bodies in the raw Bullet world)\n"
                "  game frame with a physics step: median %.3f ms, p95 %.3f ms (every frame: median %.3f ms)\n"
                "  raw Bullet step, same bodies (stepped beside the game since the level's start):   median %.3f ms, p95 %.3f ms\n"
                "  ratio game / raw: %.2f (goal at most %.2f)\n"
                "  heap allocations per frame: %.2f (goal 0; frames with any: %d of %d)\n"
                "  after %s of rest: %d of %d beads awake (goal 0; %d of them fell off the board); frame with a step median %.3f ms, raw step %.3f ms\n"
                "  level load with its bodies: %.2f ms%s\n"
                "  play: %d strokes, %d of %d beads home\n",
                r.level + 1, r.shape.c_str(), r.beads, r.framesMeasured, r.rawBodies, r.frameMs, r.frameP95Ms,
                r.anyFrameMs, r.rawStepMs, r.rawP95Ms, r.Ratio(), ratioGoal, r.allocationsPerFrame,
                r.framesWithAllocations, r.framesMeasured, "a minute", r.settledAwake, r.settledBodies, r.settledFallen,
                r.settledFrameMs, r.settledRawMs, r.loadMs, many ? "" : " (goal under 2 ms)", r.moves, r.beadsHome,
                r.beads);
  out << text;
  std::snprintf(text, sizeof text,
                "  ratio game / raw of the same frame: median %.2f (goal at most %.2f; the step pairs see the same moment of play and load)\n",
                r.pairedRatio, ratioGoal);
  out << text;
  if (r.repeatedLoads > 0) {
    std::snprintf(text, sizeof text, "  %d more level loads, each after a second of play: median %.2f ms (%.2f-%.2f)\n",
                  r.repeatedLoads, r.repeatedLoadMs, r.repeatedLoadMinMs, r.repeatedLoadMaxMs);
    out << text;
  }
  // Where the ratio's excess is: Bullet in the game's world, or the layer's work around it.
  std::snprintf(text, sizeof text,
                "  Bullet's own step in those game frames: median %.3f ms (%.2f of the raw step); the rest of the frame: %.3f ms (each frame's own rest, median: %.3f ms)\n",
                r.gameBulletMs, r.rawStepMs > 0 ? r.gameBulletMs / r.rawStepMs : 0.0, r.frameMs - r.gameBulletMs,
                r.restOfFrameMs);
  out << text;
  std::snprintf(text, sizeof text,
                "  bodies Bullet moves in those steps: median %.0f, of them %.0f resting (below the sleep speeds for 2 s or more) and kept awake by others in their island\n",
                r.awakeBodies, r.restingAwakeBodies);
  out << text;
  std::snprintf(text, sizeof text,
                "  a raw copy made fresh after the warm-up (its pairs in a new world's order): step median %.3f ms, game / fresh copy %.2f\n",
                r.freshRawStepMs, r.freshRawStepMs > 0 ? r.frameMs / r.freshRawStepMs : 0.0);
  out << text;
  if (r.settledCarriedBack > 0) {
    std::snprintf(text, sizeof text,
                  "  during the rest %d beads fell off the board and were carried back onto it (each wakes the pile it lands on)\n",
                  r.settledCarriedBack);
    out << text;
  }
  if (!r.drawing.where.empty()) out << DescribeDrawing(r.drawing);
}

int RunBenchCommand(const BenchSettings& settings, std::ostream& out, std::ostream& err) {
  std::optional<GameContent> content = LoadCheckedContent("", err);
  if (!content) return 1;
  Log::SetStderrLevel(LogLevel::Error);
  if (!CountsAllocations()) {
    out << "heap allocations are not counted in this build (a sanitizer keeps every allocation "
           "function): the figures below show 0\n";
  }
  for (const bool sphere : {false, true}) {
    BenchSettings one = settings;
    one.sphereLevel = sphere;
    one.drawFrames = kDrawnFrames;
    one.repeatedLoads = kRepeatedLoads;
    const BenchResult r = RunGameBench(*content, one);
    PrintBenchResult(r, out);
  }
  return 0;
}

}  // namespace mb
