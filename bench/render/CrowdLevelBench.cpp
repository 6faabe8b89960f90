// Cost of one picture of a 1,000-bead level at the phone size (540 x 1170), offscreen: the
// first star-bead and the first sphere-bead level of the content, played by the built-in
// player for a few seconds and then held still, so that every iteration draws the same
// picture. Two figures beside the wall time of a picture (drawn, then glFinish):
//   - handover_ms: the main thread's part, from the start of the drawing to its last call
//     (what the window's loop spends before the next frame's logic can run);
//   - shading_cpu_ms: the CPU time of the driver's shading threads (llvmpipe-N) per
//     picture, which the window's next frame shares the machine with.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;
constexpr int kBeads = 1000;
constexpr int kPlayedFrames = 420;  ///< the tap, the pour and a few strokes

using Clock = std::chrono::steady_clock;

/// Nanoseconds the threads named llvmpipe-N of this process have run (Linux's schedstat);
/// 0 elsewhere.
double ShadingThreadsNs() {
  double total = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  while (const dirent* entry = readdir(tasks)) {
    const std::string dir = std::string("/proc/self/task/") + entry->d_name;
    std::string name;
    std::getline(std::ifstream(dir + "/comm"), name);
    if (name.rfind("llvmpipe", 0) != 0) continue;
    double ns = 0;
    std::ifstream(dir + "/schedstat") >> ns;
    total += ns;
  }
  closedir(tasks);
  return total;
}

/// The level index of the first level of the usual 101 beads with beads of `shape`.
int FirstLevelOf(const mb::GameContent& content, mb::BallShape shape) {
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    if (content.levels[i].ballShape == shape && content.levels[i].BallCount == 100) return static_cast<int>(i);
  }
  return 0;
}

void DrawCrowdLevel(benchmark::State& state, mb::BallShape shape) {
  std::string error;
  std::unique_ptr<mb::GlWindow> window = mb::GlWindow::OpenOffscreen(kWidth, kHeight, error);
  std::optional<mb::GameContent> content = mb::LoadCheckedContent("", std::cerr);
  if (!window || !content) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int level = FirstLevelOf(*content, shape);
  mb::RescaleLevel(content->levels[static_cast<std::size_t>(level)], kBeads);
  mb::MemoryPrefStore store;
  mb::Progress progress(store);
  progress.SetNewUser();
  progress.SetCurrentLevel(level);
  mb::Engine engine;
  auto world = mb::BuildGame(engine, *content, store, mb::Services{},
                             mb::GameOptions{.screen = mb::Screen{kWidth, kHeight}});
  mb::Autoplayer player(*world);
  for (int i = 0; i < kPlayedFrames; ++i) {
    player.Act(world->input);
    engine.Frame(engine.GetTargetFrameTime());
  }
  mb::Renderer renderer;
  if (!renderer.Init(window->GetShaderVersionLine(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.SetLibraries(&world->models, &world->icons);
  renderer.Draw(engine.GetScene(), kWidth, kHeight);  // meshes, glyphs and programs made once
  mb::gl::Finish();
  double handOverMs = 0;
  const double shadingBefore = ShadingThreadsNs();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    renderer.Draw(engine.GetScene(), kWidth, kHeight);
    mb::gl::Flush();
    handOverMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    mb::gl::Finish();
  }
  const double pictures = static_cast<double>(state.iterations());
  state.counters["handover_ms"] = handOverMs / pictures;
  state.counters["shading_cpu_ms"] = (ShadingThreadsNs() - shadingBefore) / 1e6 / pictures;
}
void BM_DrawStarLevel(benchmark::State& state) { DrawCrowdLevel(state, mb::BallShape::Star); }
void BM_DrawSphereLevel(benchmark::State& state) { DrawCrowdLevel(state, mb::BallShape::Sphere); }
BENCHMARK(BM_DrawStarLevel)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSphereLevel)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
