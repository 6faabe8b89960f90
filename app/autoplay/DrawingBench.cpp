#include "app/autoplay/DrawingBench.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/BenchTiming.h"
#include "engine/core/Engine.h"
#include "engine/render/GlWindow.h"
#include "engine/render/PicturePresenter.h"
#include "engine/render/Renderer.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

constexpr double kFrameGoalMs = 16.7;
constexpr int kFramesPerBlock = 25;  ///< frames drawn in one order before the other's turn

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

/// The timings of the drawn frames, each block of frames in one order.
class DrawingSamples {
 public:
  DrawingSamples(Engine& engine, GameWorld& world, Autoplayer& player, PicturePresenter& presenter)
      : engine_(engine), world_(world), player_(player), presenter_(presenter) {}

  /// Frames drawn one after the other: the game's frame, then its picture shown.
  void PlaySerial(int frames) {
    presenter_.SetOverlapped(false);
    for (int frame = 0; frame < frames; ++frame) {
      const Clock::time_point start = Clock::now();
      const bool stepped = PlayFrame();
      const double frameMs = MsSince(start);
      const Clock::time_point drawStart = Clock::now();
      presenter_.Draw(engine_.GetScene());
      const double drawMs = MsSince(drawStart);
      drawing_.push_back(drawMs);
      if (stepped) serial_.push_back(frameMs + drawMs);
    }
  }

  /// Frames overlapped: the game's frame, then the picture before shown, then this frame's
  /// handed over. Between two swaps lie one picture's setup, the next game frame and the wait
  /// at the swap; the player's thinking is left out, it is no part of the game's frame.
  void PlayOverlapped(int frames) {
    presenter_.SetOverlapped(true);
    double handOverBefore = -1;  // the first swap of the block ends no whole interval
    for (int frame = 0; frame < frames; ++frame) {
      const Clock::time_point start = Clock::now();
      const bool stepped = PlayFrame();
      const double frameMs = MsSince(start);
      const Clock::time_point swapStart = Clock::now();
      presenter_.ShowWaiting();
      const double waitMs = MsSince(swapStart);
      const Clock::time_point drawStart = Clock::now();
      presenter_.Draw(engine_.GetScene());
      const double handOverMs = MsSince(drawStart);
      if (handOverBefore >= 0) {
        swapWaits_.push_back(waitMs);
        handOvers_.push_back(handOverBefore);
        if (stepped) overlapped_.push_back(handOverBefore + frameMs + waitMs);
      }
      handOverBefore = handOverMs;
    }
    presenter_.ShowWaiting();
  }

  void Fill(DrawingFigures& f) const {
    f.drawMs = Percentile(drawing_, 0.5);
    f.drawP95Ms = Percentile(drawing_, 0.95);
    f.frameMs = Percentile(serial_, 0.5);
    f.frameP95Ms = Percentile(serial_, 0.95);
    f.overlappedMs = Percentile(overlapped_, 0.5);
    f.overlappedP95Ms = Percentile(overlapped_, 0.95);
    f.handOverMs = Percentile(handOvers_, 0.5);
    f.swapWaitMs = Percentile(swapWaits_, 0.5);
  }

 private:
  /// One game frame after the player acted; true when it took a physics step.
  bool PlayFrame() {
    player_.Act(world_.input);
    const std::uint64_t steps = world_.physics.GetStepCount();
    engine_.Frame(engine_.GetTargetFrameTime());
    return world_.physics.GetStepCount() != steps;
  }

  Engine& engine_;
  GameWorld& world_;
  Autoplayer& player_;
  PicturePresenter& presenter_;
  std::vector<double> drawing_, serial_, overlapped_, handOvers_, swapWaits_;
};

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
  PicturePresenter presenter(*window, renderer);
  presenter.SetOverlapped(false);
  presenter.Draw(engine.GetScene());  // meshes, glyphs and programs made once
  // Blocks in turn, so that both orders see the same stretch of play and the same machine.
  DrawingSamples samples(engine, world, player, presenter);
  for (int done = 0; done < frames; done += 2 * kFramesPerBlock) {
    samples.PlaySerial(std::min(kFramesPerBlock, frames - done));
    samples.PlayOverlapped(std::min(kFramesPerBlock, frames - done - kFramesPerBlock));
  }
  figures.frames = frames;
  samples.Fill(figures);
  return figures;
}

std::string DescribeDrawing(const DrawingFigures& f) {
  if (!f.drawn) return "  drawing " + f.where + "\n";
  char text[1200];
  std::snprintf(text, sizeof text,
                "  drawing in %s, %dx%d (%s), %d frames in blocks of %d, one after the other and overlapped in turn; "
                "one after the other: drawing median %.3f ms, p95 %.3f ms; frame with a physics step, then its "
                "drawing: median %.3f ms, p95 %.3f ms\n"
                "  frame as the window runs frames that do not fit (each picture shaded while the next frame's logic "
                "and physics run; wall time between swaps with a physics step): median %.3f ms, p95 %.3f ms (goal "
                "under %.1f ms); of it the picture handed over %.3f ms, waiting at the swap %.3f ms (medians)\n",
                f.where.c_str(), f.width, f.height, f.renderer.c_str(), f.frames, kFramesPerBlock, f.drawMs,
                f.drawP95Ms, f.frameMs, f.frameP95Ms, f.overlappedMs, f.overlappedP95Ms, kFrameGoalMs, f.handOverMs,
                f.swapWaitMs);
  return text;
}

}  // namespace mb
