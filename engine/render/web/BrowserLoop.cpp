#include "engine/render/web/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GlApi.h"
#include "engine/render/Renderer.h"
#include "engine/render/web/BrowserCanvas.h"
#include "engine/render/web/BrowserEvents.h"

namespace mb {

void BrowserLoop::Start() {
  last_ = emscripten_get_now();
  // 0 frames per second: the browser's requestAnimationFrame sets the pace.
  emscripten_set_main_loop_arg(&BrowserLoop::Tick, this, 0, 0);
}

void BrowserLoop::Tick(void* self) { static_cast<BrowserLoop*>(self)->RunFrame(); }

void BrowserLoop::FeedInput() {
  Input* input = engine_.Find<Input>();
  const bool resized = canvas_.FollowShownSize();
  std::vector<InputEvent>& events = events_.Take();
  if (input) {
    if (resized || frame_ == 0) {
      input->Push(InputEvent::ScreenResize(canvas_.GetDrawableWidth(), canvas_.GetDrawableHeight()));
    }
    if (events_.SawTouch()) input->SetTouchSupported(true);
    for (const InputEvent& e : events) input->Push(e);
  }
  events.clear();
}

void BrowserLoop::RunFrame() {
  const double start = emscripten_get_now();
  const double step = engine_.GetTargetFrameTime();
  // A tab in the background gets no frames; coming back must not be a burst of catching up.
  owed_ = std::min(owed_ + (start - last_) / 1000.0, kMostFramesPerPicture * step);
  last_ = start;
  if (frame_ > 0 && owed_ < step) return;  // a display faster than the game: nothing new to draw
  FeedInput();
  do {
    engine_.Frame(step);
    owed_ -= step;
  } while (owed_ >= step);
  owed_ = std::max(owed_, 0.0);
  renderer_.Draw(engine_.GetScene(), canvas_.GetDrawableWidth(), canvas_.GetDrawableHeight());
  if (finish_) gl::Finish();
  ++frame_;
  const double work = emscripten_get_now() - start;
  ++times_.frames;
  times_.work += (work - times_.work) / static_cast<double>(times_.frames);
  times_.worst = std::max(times_.worst, work);
  if (afterFrame_) afterFrame_(frame_);
}

}  // namespace mb
