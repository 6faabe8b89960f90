#pragma once
// The windowed frame loop: pump the window's events into the engine's Input, run one engine
// frame of the wall-clock time that passed, draw, show, and wait out the rest of the frame
// so the game runs at the engine's target frame rate. A picture not shaded by the time the
// next frame is due is shown after that frame's logic, so that a software renderer shades it
// meanwhile (PicturePresenter). Closing the window ends the loop after the quit handler ran
// (the game saves its progress there).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameHistogram.h"
#include "engine/input/InputEvent.h"
#include "engine/render/SdlEvents.h"

namespace mb {

class Engine;
class GlWindow;
class PicturePresenter;
class Renderer;

/// Milliseconds per frame, averaged over the frames run so far.
struct FrameTimes {
  double logic = 0;    ///< Engine::Frame (input, updates, tweens) without the physics
  double physics = 0;  ///< the physics steps inside Engine::Frame, when a clock is set
  double drawing = 0;  ///< building and submitting the picture, and showing it
  double total = 0;    ///< a whole loop turn, waiting included
  long frames = 0;
  /// Pictures whose shading ran past the next frame's start, shown after that frame's logic
  /// (see PicturePresenter).
  long shownAfterNextLogic = 0;
  FrameHistogram work;  ///< logic, physics and drawing of each frame (the wait left out), ms
};

/// "frames N, logic L ms, ... , work p50 A ms, p95 B ms, p99 C ms, D frames over the budget of
/// E ms, F pictures shown after the next frame's logic": the means and the percentiles of a
/// window run, for its log.
std::string DescribeFrameTimes(const FrameTimes& times, double budgetMs);
/// "12.3 ms" (the upper edge of the bin of the q-th frame, q in 0..1), or "250.0 ms or more"
/// where it fell in the histogram's last bin, which holds every longer frame.
std::string PercentileText(const FrameHistogram& histogram, double q);

class WindowApp {
 public:
  WindowApp(Engine& engine, GlWindow& window, Renderer& renderer)
      : engine_(engine), window_(window), renderer_(renderer) {}

  /// Called once when the loop ends because the window closed or the game asked to quit.
  void SetQuitHandler(std::function<void()> handler) { onQuit_ = std::move(handler); }
  /// Stop after this many frames (0: run until quit); for smoke runs.
  void SetFrameLimit(long frames) { frameLimit_ = frames; }
  /// Reads the seconds spent in physics so far, so that the frame times split it from the
  /// logic (without one, physics counts as logic).
  void SetPhysicsClock(std::function<double()> secondsSoFar) {
    physicsClock_ = std::move(secondsSoFar);
  }
  /// Wait out each frame to the target rate (on by default).
  void SetPacing(bool pace) { pacing_ = pace; }
  /// Shade each picture while the next frame's logic runs when it is not shaded in time
  /// (on by default), or draw and show each frame before the next starts (PicturePresenter).
  void SetOverlapped(bool overlapped) { overlapped_ = overlapped; }

  /// Runs until quit; returns the process exit status.
  int Run();
  const FrameTimes& GetFrameTimes() const { return times_; }

 private:
  /// Pumps SDL's queue; false when the window closed.
  bool PumpEvents();
  void ReportScreenSize();
  void WaitForNextFrame(double frameStart);
  /// Draws the frame's picture and, pacing, shows it if it is shaded before the next frame
  /// is due; returns when the drawing's own work ended.
  double DrawAndShow(PicturePresenter& presenter, double frameStart);
  double PhysicsSeconds() const;

  Engine& engine_;
  GlWindow& window_;
  Renderer& renderer_;
  std::function<void()> onQuit_;
  std::function<double()> physicsClock_;
  std::vector<InputEvent> events_;
  FrameTimes times_;
  long frameLimit_ = 0;
  bool pacing_ = true;
  bool overlapped_ = true;
};

/// Seconds on a monotonic clock.
double NowSeconds();

}  // namespace mb
