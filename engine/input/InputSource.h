#pragma once
// A feed of raw events that Input polls at the start of every frame: the SDL2 window layer
// (pumping SDL events) and ScriptedInput (tests, the autoplay bot) are sources. A platform
// layer may also push events straight into Input between frames; both end up in one queue.

namespace mb {

class Input;

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Called once per frame before Input applies its queue; push this frame's events.
  virtual void Poll(Input& input) = 0;
};

}  // namespace mb
