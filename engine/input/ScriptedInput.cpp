/*
 * Builds a queue of frames, each a list of events, and pushes one list into Input per Poll. Steps
 * append at the back while Poll takes from the front, so a script can grow while it plays. Pointer
 * and finger positions are recorded when a step is written, not when it plays, which is how
 * Release and TouchEnd know where to lift.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace mb {

ScriptedInput& ScriptedInput::Press(Vec2 p) {
  cursor_ = p;
  return Single(InputEvent::PointerDown(p));
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 p) {
  cursor_ = p;
  return Single(InputEvent::PointerMove(p));
}

ScriptedInput& ScriptedInput::Drag(const std::vector<Vec2>& path, int frames) {
  // SamplePath gives no points for an empty path, so the frames are filled with waiting to keep
  // the timing.
  if (path.empty()) return Wait(frames);
  for (Vec2 p : SamplePath(path, frames)) MoveTo(p);
  return *this;
}

ScriptedInput& ScriptedInput::Release() { return Single(InputEvent::PointerUp(cursor_)); }

ScriptedInput& ScriptedInput::Tap(Vec2 p) { return Press(p).Release(); }

ScriptedInput& ScriptedInput::Back() { return Single(InputEvent::BackKey()); }

ScriptedInput& ScriptedInput::Wait(int frames) {
  // An empty list still uses up one Poll. Zero or negative counts add nothing.
  for (int i = 0; i < frames; ++i) frames_.emplace_back();
  return *this;
}

ScriptedInput& ScriptedInput::Resize(int width, int height) {
  return Single(InputEvent::ScreenResize(width, height));
}

ScriptedInput& ScriptedInput::TouchBegin(int id, Vec2 p) {
  SetFingerPosition(id, p);
  return Single(InputEvent::TouchBegin(id, p));
}

ScriptedInput& ScriptedInput::TouchMove(int id, Vec2 p) {
  SetFingerPosition(id, p);
  return Single(InputEvent::TouchMove(id, p));
}

ScriptedInput& ScriptedInput::TouchDrag(int id, const std::vector<Vec2>& path, int frames) {
  if (path.empty()) return Wait(frames);
  for (Vec2 p : SamplePath(path, frames)) TouchMove(id, p);
  return *this;
}

ScriptedInput& ScriptedInput::TouchEnd(int id) {
  // A finger with no recorded position lifts at the default Vec2.
  return Single(InputEvent::TouchEnd(id, FingerPosition(id)));
}

ScriptedInput& ScriptedInput::TouchCancel(int id) { return Single(InputEvent::TouchCancel(id)); }

// Events given here directly do not update cursor_ or the finger positions, so a later Release
// still uses the last Press or MoveTo.
ScriptedInput& ScriptedInput::AddFrame(std::vector<InputEvent> events) {
  frames_.push_back(std::move(events));
  return *this;
}

void ScriptedInput::Poll(Input& input) {
  if (frames_.empty()) return;
  for (const InputEvent& event : frames_.front()) input.Push(event);
  frames_.pop_front();
}

Vec2 ScriptedInput::FingerPosition(int id) const {
  for (const Finger& f : fingers_) {
    if (f.id == id) return f.position;
  }
  return {};
}

void ScriptedInput::SetFingerPosition(int id, Vec2 p) {
  for (Finger& f : fingers_) {
    if (f.id == id) {
      f.position = p;
      return;
    }
  }
  fingers_.push_back({id, p});
}

std::vector<Vec2> SamplePath(const std::vector<Vec2>& path, int frames) {
  std::vector<Vec2> out;
  if (path.empty() || frames <= 0) return out;
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).Length();
  out.reserve(static_cast<std::size_t>(frames));
  std::size_t segment = 1;
  float walked = 0;  // length of the segments before `segment`
  for (int k = 1; k <= frames; ++k) {
    // The last sample is the exact end point, free of rounding. The zero-length case also covers a
    // one-point path, which has no segment to index below.
    if (k == frames || total <= 0) {
      out.push_back(k == frames ? path.back() : path.front());
      continue;
    }
    const float target = total * static_cast<float>(k) / static_cast<float>(frames);
    // Targets only grow, so the search never restarts. For (0,0), (10,0), (10,30) in 4 frames the
    // targets are 10, 20, 30, 40; target 20 skips the first segment and lands at (10,10).
    while (segment + 1 < path.size() &&
           walked + (path[segment] - path[segment - 1]).Length() < target) {
      walked += (path[segment] - path[segment - 1]).Length();
      ++segment;
    }
    const Vec2 a = path[segment - 1];
    const Vec2 b = path[segment];
    const float length = (b - a).Length();
    const float t = length > 0 ? std::clamp((target - walked) / length, 0.0f, 1.0f) : 1.0f;
    out.push_back(Lerp(a, b, t));
  }
  return out;
}

}  // namespace mb
