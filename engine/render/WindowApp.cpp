/*
 * Runs the game frame by frame: pending window events go to the Input, the engine steps once, the
 * picture is drawn, and the rest of the frame is waited out. The time taken at the top of each
 * turn is shared by all of this: it gives the engine its time step, sets the deadline for both
 * shading and waiting, and is the zero point of the measured times. Those gather in times_, which
 * DescribeFrameTimes turns into text.
 */
#include "engine/render/WindowApp.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GlWindow.h"
#include "engine/render/PicturePresenter.h"
#include "engine/render/Renderer.h"

namespace mb {
namespace {

// Running mean without a stored sum. The count must already include this sample, which is why Run
// raises times_.frames first: a count of 1 makes the average the sample itself, while 0 would
// divide by zero.
void Accumulate(double& average, double sample, long count) {
  average += (sample - average) / static_cast<double>(count);
}

}  // namespace

std::string PercentileText(const FrameHistogram& histogram, double q) {
  const double ms = histogram.Percentile(q);
  const double top = FrameHistogram::kBins * FrameHistogram::kBinMs;
  char text[40];
  if (ms >= top) std::snprintf(text, sizeof text, "%.1f ms or more", top);
  else std::snprintf(text, sizeof text, "%.1f ms", ms);
  return text;
}

std::string DescribeFrameTimes(const FrameTimes& t, double budgetMs) {
  char text[500];
  std::snprintf(text, sizeof text,
                "frames %ld, logic %.3f ms, physics %.3f ms, drawing %.3f ms, frame %.3f ms (means); "
                "work p50 %s, p95 %s, p99 %s, %lld frames over the budget of %.1f ms; "
                "%ld pictures shown after the next frame's logic",
                t.frames, t.logic, t.physics, t.drawing, t.total, PercentileText(t.work, 0.5).c_str(),
                PercentileText(t.work, 0.95).c_str(), PercentileText(t.work, 0.99).c_str(),
                static_cast<long long>(t.work.CountOver(budgetMs)), budgetMs, t.shownAfterNextLogic);
  return text;
}

double NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowApp::ReportScreenSize() {
  if (Input* input = engine_.Find<Input>()) {
    input->Push(InputEvent::ScreenResize(window_.GetDrawableWidth(), window_.GetDrawableHeight()));
  }
}

bool WindowApp::PumpEvents() {
  PointerSpace space;
  SDL_GetWindowSize(window_.GetNative(), &space.windowWidth, &space.windowHeight);
  space.drawableWidth = window_.GetDrawableWidth();
  space.drawableHeight = window_.GetDrawableHeight();
  WindowRequests requests;
  events_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) TranslateSdlEvent(event, space, events_, requests);
  if (requests.toggleFullscreen) window_.ToggleFullscreen();
  Input* input = engine_.Find<Input>();
  if (input) {
    for (const InputEvent& e : events_) {
      // Touch support is switched on by the first touch seen, before that touch itself is pushed.
      if (e.type == InputEventType::TouchBegin) input->SetTouchSupported(true);
      input->Push(e);
    }
  }
  // Reported after the loop, so a batch with several resizes pushes one event, with the size the
  // window has now.
  if (requests.resized) ReportScreenSize();
  return !requests.quit;
}

double WindowApp::PhysicsSeconds() const { return physicsClock_ ? physicsClock_() : 0; }

void WindowApp::WaitForNextFrame(double frameStart) {
  const double end = frameStart + engine_.GetTargetFrameTime();
  // Sleep in whole milliseconds while more than 2 ms remain, then spin briefly: SDL_Delay
  // may oversleep by a millisecond.
  for (double left = end - NowSeconds(); left > 0.002; left = end - NowSeconds()) {
    // Stops a millisecond short and drops the fraction: with 4.5 ms left it sleeps 3 ms, then the
    // time left is measured again.
    SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
  }
  while (NowSeconds() < end) {
  }
}

double WindowApp::DrawAndShow(PicturePresenter& presenter, double frameStart) {
  // The picture before, when its shading ran past this frame's start: shaded meanwhile.
  if (presenter.IsPictureWaiting()) ++times_.shownAfterNextLogic;
  presenter.ShowWaiting();
  presenter.Draw(engine_.GetScene());
  const double drawn = NowSeconds();
  if (!pacing_) return drawn;
  // Waiting for the shading costs nothing while the frame would wait anyway; past the next
  // frame's start that frame's logic goes first.
  const double due = frameStart + engine_.GetTargetFrameTime();
  // The time left is negative when drawing already overran the frame. A picture shown here counts
  // its shading wait as drawing; one left waiting ends the drawing at the submit.
  return presenter.ShowIfShadedWithin(due - drawn) ? NowSeconds() : drawn;
}

int WindowApp::Run() {
  // Keeps SDL from making touch events out of mouse input, which could otherwise pass for a real
  // touch screen.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  ReportScreenSize();
  PicturePresenter presenter(window_, renderer_);
  presenter.SetOverlapped(overlapped_);
  double last = NowSeconds();
  while (frameLimit_ == 0 || times_.frames < frameLimit_) {
    const double start = NowSeconds();
    if (!PumpEvents()) break;
    const double physicsBefore = PhysicsSeconds();
    // The step runs from the previous turn's start to this one's, so it includes the previous
    // wait; the first is close to zero.
    engine_.Frame(start - last);
    const double physics = PhysicsSeconds() - physicsBefore;
    last = start;
    const double logicDone = NowSeconds();
    // A quit asked for during the step leaves before drawing, so that frame enters neither the
    // count nor the means.
    if (engine_.IsQuitRequested()) break;
    const double drawDone = DrawAndShow(presenter, start);
    if (pacing_) WaitForNextFrame(start);
    ++times_.frames;
    Accumulate(times_.logic, (logicDone - start - physics) * 1000, times_.frames);
    Accumulate(times_.physics, physics * 1000, times_.frames);
    Accumulate(times_.drawing, (drawDone - logicDone) * 1000, times_.frames);
    Accumulate(times_.total, (NowSeconds() - start) * 1000, times_.frames);
    times_.work.Add((drawDone - start) * 1000);
  }
  // Reached by every way out of the loop, the frame limit included.
  if (onQuit_) onQuit_();
  return 0;
}

}  // namespace mb
