// Cost of drawing a frame of the demo board offscreen at the phone size (540 x 1170) with
// 101 and 1000 beads, on whatever GL the machine has (llvmpipe here). Each iteration draws
// the frame and waits for the GPU (glFinish), so the time is what a frame costs.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

struct World {
  mb::Engine engine;
  mb::Input input;
  explicit World(int beads, const char* mesh = "sphere") {
    input.Install(engine);
    input.Push(mb::InputEvent::ScreenResize(kWidth, kHeight));
    mb::DemoSceneSettings settings;
    settings.beadCount = beads;
    settings.beadMesh = mesh;
    mb::BuildDemoScene(engine.GetScene(), engine.GetRandom(), settings);
    engine.RunFrames(1);
  }
};

mb::GlWindow* Window() {
  static std::unique_ptr<mb::GlWindow> window = [] {
    std::string error;
    return mb::GlWindow::OpenOffscreen(kWidth, kHeight, error);
  }();
  return window.get();
}

void DrawFrames(benchmark::State& state, const char* mesh) {
  mb::GlWindow* window = Window();
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  World world(static_cast<int>(state.range(0)), mesh);
  mb::RendererSettings rs;
  rs.meshDetail.segments = static_cast<int>(state.range(1));
  rs.meshDetail.rows = static_cast<int>(state.range(2));
  rs.instancing = state.range(4) != 0;
  mb::Renderer renderer(rs);
  renderer.GetSceneRenderer().GetLight().contactShadows.enabled = state.range(3) != 0;
  std::string error;
  if (!renderer.Init(window->GetShaderVersionLine(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.Draw(world.engine.GetScene(), kWidth, kHeight);  // meshes and glyphs made once
  mb::gl::Finish();
  for (auto _ : state) {
    renderer.Draw(world.engine.GetScene(), kWidth, kHeight);
    mb::gl::Finish();
  }
}
void BM_DrawFrame(benchmark::State& state) { DrawFrames(state, "sphere"); }
void BM_DrawStarFrame(benchmark::State& state) { DrawFrames(state, "star"); }

// Arguments: beads, bead segments, bead rows, contact shadows on (1) or off (0), crowds
// instanced (1: star crowds as shaded squares) or packed (0).
BENCHMARK(BM_DrawStarFrame)->Args({101, 14, 9, 1, 1})->Args({1000, 14, 9, 1, 1})->Args({1000, 14, 9, 1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame)
    ->Args({0, 14, 9, 1, 1})->Args({101, 14, 9, 1, 1})->Args({1000, 14, 9, 1, 1})->Args({1000, 14, 9, 1, 0})
    ->Args({101, 12, 7, 1, 1})->Args({1000, 12, 7, 1, 1})->Args({1000, 12, 7, 1, 0})
    ->Args({101, 10, 6, 1, 1})->Args({1000, 10, 6, 1, 1})->Args({101, 12, 7, 0, 1})->Args({1000, 12, 7, 0, 1})
    ->Unit(benchmark::kMillisecond);

void BM_CollectScene(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(mb::CollectScene(world.engine.GetScene(), 540.0f / 1170.0f));
  }
}
BENCHMARK(BM_CollectScene)->Arg(101)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
