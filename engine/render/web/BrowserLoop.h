#pragma once
// The browser's frame loop (emscripten only): on each requestAnimationFrame the page's
// input goes into the engine's Input, the engine runs the frames of the game's own length
// (1/60 s) that the time passed calls for, and the scene is drawn once. Frames of one fixed
// length keep the game as it is on a steady 60 Hz phone whatever the browser's pace: the
// tube moves by the finger's travel times the frame time, so uneven browser frames would
// make the same drag move it unevenly. The browser paces the frames; nothing here waits.

#include <functional>

namespace mb {

class BrowserCanvas;
class BrowserEvents;
class Engine;
class Renderer;

/// Milliseconds of work per frame (input, engine frame, drawing), averaged.
struct BrowserFrameTimes {
  double work = 0;
  double worst = 0;
  long frames = 0;
};

class BrowserLoop {
 public:
  BrowserLoop(Engine& engine, BrowserCanvas& canvas, BrowserEvents& events, Renderer& renderer)
      : engine_(engine), canvas_(canvas), events_(events), renderer_(renderer) {}

  /// Called after each frame was drawn, with the frame's number from 1.
  void SetAfterFrame(std::function<void(long)> after) { afterFrame_ = std::move(after); }
  /// Waits for the GPU after each picture (glFinish), so that the frame times include the
  /// drawing itself, not only its commands; for measurements.
  void SetFinishEachPicture(bool finish) { finish_ = finish; }
  /// Hands the loop to the browser; returns at once (the page lives on).
  void Start();
  const BrowserFrameTimes& GetFrameTimes() const { return times_; }
  /// Forgets the times so far (after the loading frames, say).
  void ResetFrameTimes() { times_ = {}; }

 private:
  static void Tick(void* self);
  void RunFrame();
  void FeedInput();

  Engine& engine_;
  BrowserCanvas& canvas_;
  BrowserEvents& events_;
  Renderer& renderer_;
  std::function<void(long)> afterFrame_;
  BrowserFrameTimes times_;
  /// More owed frames than this are dropped (a busy or hidden tab), not caught up.
  static constexpr double kMostFramesPerPicture = 4;
  double last_ = 0;
  double owed_ = 0;  ///< real seconds not yet run as engine frames
  bool finish_ = false;
  long frame_ = 0;
};

}  // namespace mb
