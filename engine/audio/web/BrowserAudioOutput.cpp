/*
 * Feeds the mixer's sound to Web Audio: the constructor arms gesture listeners, a gesture builds
 * the script processor, and each of its audio events calls mb_audio_fill, which reaches the mixer
 * through Fill. The script keeps the raw object pointer, so the object must stay alive as long as
 * the page can play.
 */
#include "engine/audio/web/BrowserAudioOutput.h"

#include <emscripten/emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void mb_audio_fill(void* output, float* out, int frames) {
  static_cast<mb::BrowserAudioOutput*>(output)->Fill(out, frames);
}

namespace {

// A script processor pulls blocks from the mixer; the context is made (or resumed) in the
// handler of the player's first gesture, as browsers require.
EM_JS(void, mb_audio_arm, (void* output, int rate, int channels), {
  const frames = 2048;
  let context = null;
  const start = () => {
    try {
      if (!context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        context = new Context({sampleRate: rate});
        // Four bytes per float: stereo takes 2048 * 2 * 4 = 16384 bytes, allocated once and reused
        // by every event.
        const buffer = _malloc(frames * channels * 4);
        const node = context.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = (event) => {
          _mb_audio_fill(output, buffer, frames);
          const mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames * channels);
          const left = event.outputBuffer.getChannelData(0);
          const right = event.outputBuffer.getChannelData(1);
          for (let i = 0; i < frames; ++i) {
            // With one channel both sides read mixed[i]; with two, right reads mixed[i * 2 + 1].
            left[i] = mixed[i * channels];
            right[i] = mixed[i * channels + channels - 1];
          }
        };
        node.connect(context.destination);
      }
      // The listeners stay registered, so a later gesture also resumes a suspended context.
      if (context.state !== "running") context.resume();
    } catch (e) {
      console.warn("no sound: " + e);
    }
  };
  for (const name of ["touchend", "mousedown", "keydown"]) {
    window.addEventListener(name, start, {capture: true});
  }
});

}  // namespace

namespace mb {

BrowserAudioOutput::BrowserAudioOutput(AudioMixer& mixer) : mixer_(mixer) {
  mb_audio_arm(this, mixer.GetSampleRate(), mixer.GetChannels());
}

void BrowserAudioOutput::Fill(float* out, int frames) {
  mixer_.Mix(out, static_cast<std::size_t>(frames));
}

}  // namespace mb
