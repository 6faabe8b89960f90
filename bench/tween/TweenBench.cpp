// Cost of advancing running tweens, per tween per frame, and heap allocations per frame
// (counted by this executable's own operator new).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"

namespace mb {
namespace {

// A tween of 1e6 seconds would take 60 million steps of this length to end.
constexpr float kFrame = 1.0f / 60;

// Long enough that nothing finishes while the benchmark runs.
constexpr float kLongDuration = 1e6f;

// Turns the totals of a run into per-step figures. An inverted rate is elapsed time divided by
// steps: 100 iterations over 1000 tweens in 0.002 s are 100,000 steps, shown as 20 ns each.
void Report(benchmark::State& state, std::uint64_t allocations) {
  const auto steps = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
  state.counters["per_tween"] = benchmark::Counter(steps, benchmark::Counter::kIsRate |
                                                              benchmark::Counter::kInvert);
  // Divided by iterations alone, so this figure is for a whole frame of all the tweens, not for
  // one tween.
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_FloatTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  TweenRunner tweens(engine);
  // Sized once and never resized, because each setter holds a reference to the vector and writes
  // its own index.
  std::vector<float> values(count);
  for (int i = 0; i < count; ++i) {
    tweens.Float(0, 1, kLongDuration, [&values, i](float v) { values[i] = v; });
  }
  // One advance ahead of the count keeps work done only on a tween's first step out of both the
  // time and the allocations.
  tweens.Advance(kFrame, kFrame);
  const std::uint64_t before = GetAllocationCount();
  for (auto _ : state) {
    tweens.Advance(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, GetAllocationCount() - before);
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000);

void BM_PositionTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  TweenRunner tweens(engine);
  for (int i = 0; i < count; ++i) {
    GameObject* bead = engine.GetScene().CreateObject("bead");
    // The only one of the three benchmarks that sets an ease, so its time differs from the
    // parented one by more than the parent chain.
    tweens.Move(bead, {static_cast<float>(i), 1, 2}, kLongDuration).SetEase(Ease::InOutQuad);
  }
  tweens.Advance(kFrame, kFrame);
  const std::uint64_t before = GetAllocationCount();
  for (auto _ : state) tweens.Advance(kFrame, kFrame);
  Report(state, GetAllocationCount() - before);
}
BENCHMARK(BM_PositionTweens)->Arg(1000)->Arg(10000);

// Position tweens on children of a moving board: world writes go through the parent chain.
void BM_PositionTweensUnderParent(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  TweenRunner tweens(engine);
  GameObject* board = engine.GetScene().CreateObject("board");
  // The turn makes a bead's local position differ from its world position in general, so the
  // conversion has real work to do.
  board->GetTransform().SetLocalRotation(Quat::Euler(0, 30, 0));
  for (int i = 0; i < count; ++i) {
    GameObject* bead = engine.GetScene().CreateObject("bead", &board->GetTransform());
    tweens.Move(bead, {static_cast<float>(i), 1, 2}, kLongDuration);
  }
  tweens.Advance(kFrame, kFrame);
  const std::uint64_t before = GetAllocationCount();
  for (auto _ : state) tweens.Advance(kFrame, kFrame);
  Report(state, GetAllocationCount() - before);
}
BENCHMARK(BM_PositionTweensUnderParent)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace mb

BENCHMARK_MAIN();
