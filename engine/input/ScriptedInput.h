#pragma once
// A timeline of input, one entry per frame, for tests and the autoplay bot. Each step is
// appended after the previous one; add this as a source of Input and every frame plays the
// next entry:
//
//   ScriptedInput script;
//   input.AddSource(script);
//   script.Press({100, 200}).Drag({{100, 200}, {300, 200}}, 10).Release();
//   engine.RunFrames(script.GetRemainingFrames());
//
// Pointer steps use mouse events; the Touch* steps drive fingers by id. Positions are screen
// pixels, bottom-left origin.

#include <deque>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace mb {

class ScriptedInput : public InputSource {
 public:
  /// One frame: press the primary pointer at `p`.
  ScriptedInput& Press(Vec2 p);
  /// One frame: move the pointer to `p`.
  ScriptedInput& MoveTo(Vec2 p);
  /// `frames` frames of moves along `path`, evenly spaced by length, the last one on the
  /// path's end. An empty path waits.
  ScriptedInput& Drag(const std::vector<Vec2>& path, int frames);
  /// One frame: release the primary pointer where it is.
  ScriptedInput& Release();
  /// Two frames: press at `p`, then release.
  ScriptedInput& Tap(Vec2 p);
  /// One frame: the back key.
  ScriptedInput& Back();
  /// `frames` frames without events.
  ScriptedInput& Wait(int frames);
  /// One frame: the window now has this size.
  ScriptedInput& Resize(int width, int height);

  ScriptedInput& TouchBegin(int id, Vec2 p);
  ScriptedInput& TouchMove(int id, Vec2 p);
  /// `frames` frames moving finger `id` along `path`, as Drag does.
  ScriptedInput& TouchDrag(int id, const std::vector<Vec2>& path, int frames);
  ScriptedInput& TouchEnd(int id);
  ScriptedInput& TouchCancel(int id);

  /// One frame with exactly these events (several fingers at once, say).
  ScriptedInput& AddFrame(std::vector<InputEvent> events);

  int GetRemainingFrames() const { return static_cast<int>(frames_.size()); }
  bool IsDone() const { return frames_.empty(); }
  void Clear() { frames_.clear(); }

  void Poll(Input& input) override;

 private:
  struct Finger {
    int id;
    Vec2 position;
  };
  ScriptedInput& Single(const InputEvent& event) { return AddFrame({event}); }
  Vec2 FingerPosition(int id) const;
  void SetFingerPosition(int id, Vec2 p);

  std::deque<std::vector<InputEvent>> frames_;
  std::vector<Finger> fingers_;
  Vec2 cursor_;  // where the scripted pointer is, once every step so far has played
};

/// Points at `frames` equal steps of arc length along `path`, ending at its last point.
std::vector<Vec2> SamplePath(const std::vector<Vec2>& path, int frames);

}  // namespace mb
