#pragma once
// Web Audio output driving an AudioMixer (emscripten only). Browsers let a page make sound
// only after the player touched it, so the output starts at the first touch, click or key;
// until then the mixer runs silently. Everything runs on the page's one thread, so the lock
// has nothing to do.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace mb {

class BrowserAudioOutput : public AudioLock {
 public:
  /// Arms the output; the mixer must outlive it.
  explicit BrowserAudioOutput(AudioMixer& mixer);
  BrowserAudioOutput(const BrowserAudioOutput&) = delete;
  BrowserAudioOutput& operator=(const BrowserAudioOutput&) = delete;

  void Lock() override {}
  void Unlock() override {}
  /// Called by the page's audio callback: `frames` interleaved frames into `out`.
  void Fill(float* out, int frames);

 private:
  AudioMixer& mixer_;
};

}  // namespace mb
