#pragma once
// The game's sounds, synthesised at start-up so that no sound files ship: short effects and
// a soft pad that loops without a seam.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace mb {

/// The ids AddGameClips adds.
namespace clips {
inline constexpr const char* kPop = "pop";      ///< a bead coming home, 0.12 s
inline constexpr const char* kClick = "click";  ///< a button, 0.04 s
inline constexpr const char* kChime = "chime";  ///< a level complete, 1.6 s
inline constexpr const char* kMusic = "music";  ///< background pad, 8 s, loops seamlessly
}  // namespace clips

AudioClip MakePop(int sampleRate = 44100);
AudioClip MakeClick(int sampleRate = 44100);
AudioClip MakeChime(int sampleRate = 44100);
/// A loop of `seconds`: two chords crossfading, every partial a whole number of cycles
/// long so that the end meets the start.
AudioClip MakeMusicPad(int sampleRate = 44100, double seconds = 8.0);

/// Adds the four clips under the ids of `clips`, made at the mixer's sample rate.
void AddGameClips(AudioMixer& mixer);

}  // namespace mb
