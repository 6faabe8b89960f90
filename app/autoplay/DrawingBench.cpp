#include "app/autoplay/DrawingBench.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/BenchTiming.h"
#include "engine/core/Engine.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

constexpr double kFrameGoalMs = 16.7;

using bench::Clock;
using bench::MsSince;
using bench::Percentile;

/// A window when a display is there (unsynced, so the swap shows the work and not the
/// display's rate), else an offscreen context.
std::unique_ptr<GlWindow> OpenContext(int width, int height, std::string& error) {
  WindowSettings ws;
  ws.title = "Magbead (bench)";
  ws.width = width;
  ws.height = height;
  ws.resizable = false;
  ws.vsync = false;
  if (auto window = GlWindow::Open(ws, error)) return window;
  ws.offscreen = true;
  return GlWindow::Open(ws, error);
}

}  // namespace

DrawingFigures MeasureDrawing(Engine& engine, GameWorld& world, Autoplayer& player, int frames, int width,
                              int height) {
  DrawingFigures figures;
  std::string error;
  std::unique_ptr<GlWindow> window = OpenContext(width, height, error);
  Renderer renderer;
  if (!window || !renderer.Init(window->GetShaderVersionLine(), error)) {
    figures.where = "not drawn: " + error;
    return figures;
  }
  renderer.SetLibraries(&world.models, &world.icons);
  figures.drawn = true;
  figures.where = window->IsOffscreen() ? "offscreen" : "a window";
  figures.renderer = window->GetDescription();
  if (const char* threads = std::getenv("LP_NUM_THREADS")) figures.renderer += ", LP_NUM_THREADS=" + std::string(threads);
  figures.width = window->GetDrawableWidth();
  figures.height = window->GetDrawableHeight();
  const auto draw = [&] {
    renderer.Draw(engine.GetScene(), figures.width, figures.height);
    if (window->IsOffscreen()) gl::Finish();
    else window->Swap();
  };
  draw();  // meshes, glyphs and programs made once
  std::vector<double> drawing, stepped;
  for (int frame = 0; frame < frames; ++frame) {
    player.Act(world.input);
    const std::uint64_t steps = world.physics.GetStepCount();
    const Clock::time_point start = Clock::now();
    engine.Frame(engine.GetTargetFrameTime());
    const double frameMs = MsSince(start);
    const Clock::time_point drawStart = Clock::now();
    draw();
    const double drawMs = MsSince(drawStart);
    drawing.push_back(drawMs);
    if (world.physics.GetStepCount() != steps) stepped.push_back(frameMs + drawMs);
  }
  figures.frames = frames;
  figures.drawMs = Percentile(drawing, 0.5);
  figures.drawP95Ms = Percentile(drawing, 0.95);
  figures.frameMs = Percentile(stepped, 0.5);
  figures.frameP95Ms = Percentile(stepped, 0.95);
  return figures;
}

std::string DescribeDrawing(const DrawingFigures& f) {
  if (!f.drawn) return "  drawing " + f.where + "\n";
  char text[600];
  std::snprintf(text, sizeof text,
                "  drawing in %s, %dx%d (%s), %d frames: median %.3f ms, p95 %.3f ms; frame with a physics step and "
                "its drawing: median %.3f ms, p95 %.3f ms (goal under %.1f ms)\n",
                f.where.c_str(), f.width, f.height, f.renderer.c_str(), f.frames, f.drawMs, f.drawP95Ms, f.frameMs,
                f.frameP95Ms, kFrameGoalMs);
  return text;
}

}  // namespace mb
