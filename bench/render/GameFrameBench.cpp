// Cost of one whole frame of the game as a phone shows it, offscreen at 390 x 844: the
// first level played by the built-in player, each iteration one engine frame (input,
// physics, updates) and its picture, waiting for the GPU (glFinish). The browser test
// measures the same in headless Chromium, for the comparison.

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <optional>

#include "app/GameSetup.h"
#include "app/ThrowawayProfile.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "src/game/GameScene.h"
#include "src/services/desktop/DesktopServices.h"

namespace {

constexpr int kWidth = 390;
constexpr int kHeight = 844;

void BM_GameFrameAtPhoneSize(benchmark::State& state) {
  std::string error;
  std::unique_ptr<mb::GlWindow> window = mb::GlWindow::OpenOffscreen(kWidth, kHeight, error);
  std::optional<mb::ThrowawayProfile> profile = mb::ThrowawayProfile::Make(error);
  std::optional<mb::GameContent> content = mb::LoadCheckedContent("", std::cerr);
  if (!window || !profile || !content) {
    state.SkipWithError(error.c_str());
    return;
  }
  mb::Engine engine;
  mb::DesktopServices desktop(engine, profile->GetDir());
  mb::MemoryPrefStore store;
  auto world = mb::BuildGame(engine, *content, store, desktop.GetServices(),
                             mb::GameOptions{.screen = mb::Screen{kWidth, kHeight}});
  mb::Autoplayer player(*world);
  mb::AutoplaySession session(*world, player, mb::SessionSettings{.levels = 1000});
  world->input.AddSource(session);
  mb::Renderer renderer;
  if (!renderer.Init(window->GetShaderVersionLine(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.SetLibraries(&world->models, &world->icons);
  for (int i = 0; i < 60; ++i) engine.Frame(engine.GetTargetFrameTime());  // the pour settles in
  for (auto _ : state) {
    engine.Frame(engine.GetTargetFrameTime());
    renderer.Draw(engine.GetScene(), kWidth, kHeight);
    mb::gl::Finish();
  }
  world->input.RemoveSource(session);
}
BENCHMARK(BM_GameFrameAtPhoneSize)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
