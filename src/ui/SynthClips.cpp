#include "src/ui/SynthClips.h"

#include <cmath>
#include <cstdint>

#include <algorithm>

namespace mb {
namespace {

constexpr double kTau = 6.283185307179586;

AudioClip Silence(int sampleRate, double seconds) {
  AudioClip clip;
  clip.sampleRate = sampleRate;
  clip.samples.assign(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f);
  return clip;
}

/// A fixed noise sequence (xorshift), so every run makes the same click.
struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

/// A bell-like note added into `clip` from `start` seconds: a few inharmonic partials,
/// each dying away faster the higher it is.
void AddBell(AudioClip& clip, double start, double frequency, float volume) {
  const double partials[3][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.12}};
  const std::size_t first = static_cast<std::size_t>(start * clip.sampleRate);
  for (std::size_t i = first; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i - first) / clip.sampleRate;
    const double attack = std::min(t / 0.004, 1.0);
    double value = 0;
    for (const auto& p : partials) {
      value += p[1] * std::sin(kTau * frequency * p[0] * t) * std::exp(-t * 3.0 * p[0]);
    }
    clip.samples[i] += static_cast<float>(value * attack * volume);
  }
}

}  // namespace

AudioClip MakePop(int sampleRate) {
  AudioClip clip = Silence(sampleRate, 0.12);
  double phase = 0;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // A quick downward sweep with a fast decay reads as a soft "pop".
    const double frequency = 320 + 700 * std::exp(-t * 45);
    phase += kTau * frequency / sampleRate;
    const double envelope = std::min(t / 0.002, 1.0) * std::exp(-t * 38);
    clip.samples[i] = static_cast<float>(std::sin(phase) * envelope * 0.8);
  }
  return clip;
}

AudioClip MakeClick(int sampleRate) {
  AudioClip clip = Silence(sampleRate, 0.04);
  Noise noise;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double envelope = std::exp(-t * 160);
    const double tone = std::sin(kTau * 1800 * t);
    clip.samples[i] = static_cast<float>((tone * 0.6 + noise.Next() * 0.25) * envelope * 0.7);
  }
  return clip;
}

AudioClip MakeChime(int sampleRate) {
  AudioClip clip = Silence(sampleRate, 1.6);
  // An arpeggio up a major chord: C6, E6, G6, C7.
  const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int n = 0; n < 4; ++n) AddBell(clip, n * 0.09, notes[n], 0.22f);
  return clip;
}

AudioClip MakeMusicPad(int sampleRate, double seconds) {
  AudioClip clip = Silence(sampleRate, seconds);
  const double length = static_cast<double>(clip.samples.size()) / sampleRate;
  // Two chords (C major 7 and A minor 7, low and soft); one swells while the other fades,
  // sin^2 + cos^2 keeping the sum steady.
  const double chords[2][4] = {{130.81, 164.81, 196.0, 246.94}, {110.0, 130.81, 164.81, 196.0}};
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double swell = std::sin(kTau * 0.5 * t / length);
    const double weights[2] = {swell * swell, 1 - swell * swell};
    double value = 0;
    for (int c = 0; c < 2; ++c) {
      for (double note : chords[c]) {
        for (double detune : {0.997, 1.003}) {
          // Rounded to whole cycles over the loop so the loop has no seam.
          const double cycles = std::round(note * detune * length);
          value += weights[c] * std::sin(kTau * cycles * t / length);
        }
      }
    }
    clip.samples[i] = static_cast<float>(value * 0.035);
  }
  return clip;
}

void AddGameClips(AudioMixer& mixer) {
  const int rate = mixer.GetSampleRate();
  mixer.AddClip(clips::kPop, MakePop(rate));
  mixer.AddClip(clips::kClick, MakeClick(rate));
  mixer.AddClip(clips::kChime, MakeChime(rate));
  mixer.AddClip(clips::kMusic, MakeMusicPad(rate));
}

}  // namespace mb
