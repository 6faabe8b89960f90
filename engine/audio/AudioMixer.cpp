/*
 * Keeps clips by id and a list of playing voices, and sums those voices into a caller's buffer of
 * interleaved floats. Play starts a voice on a clip and returns the id that Set, Stop and
 * IsPlaying take; each Mix then moves every voice on by one block and drops those that have ended.
 * No lock is taken here, so calls that change the voices must not overlap with Mix.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace mb {
namespace {

/// The clip's value on `channel` at frame `frame`, a mono clip feeding every channel.
float Sample(const AudioClip& clip, std::size_t frame, int channel) {
  const int c = clip.channels == 1 ? 0 : std::min(channel, clip.channels - 1);
  return clip.samples[frame * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)];
}

}  // namespace

// The rate is at least 1 because MixVoice divides by it.
AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)), channels_(std::clamp(channels, 1, 2)) {}

void AudioMixer::AddClip(const std::string& id, AudioClip clip) {
  // A voice shares ownership of its clip, so replacing an id leaves voices already playing on the
  // old sound.
  clips_[id] = std::make_shared<const AudioClip>(std::move(clip));
}

bool AudioMixer::HasClip(std::string_view id) const { return clips_.find(id) != clips_.end(); }

VoiceId AudioMixer::Play(std::string_view id, VoiceSettings settings) {
  const auto it = clips_.find(id);
  // Id 0 means no voice. Refusing empty clips here also keeps the length that MixVoice wraps by
  // above zero.
  if (it == clips_.end() || it->second->GetFrameCount() == 0 || it->second->channels < 1) return 0;
  Voice voice;
  voice.id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  voice.clip = it->second;
  voice.settings = settings;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void AudioMixer::Stop(VoiceId voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

void AudioMixer::StopAll() { voices_.clear(); }

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return voice != 0 && std::any_of(voices_.begin(), voices_.end(),
                                    [voice](const Voice& v) { return v.id == voice; });
}

// Replaces all the settings but keeps the position, so a sound goes on from where it is; an ended
// voice is ignored.
void AudioMixer::Set(VoiceId voice, VoiceSettings settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume_ = std::max(volume, 0.0f); }

// Adds one voice to the block and returns false once it has run out, which tells Mix to drop it.
bool AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames, float gain) {
  const AudioClip& clip = *voice.clip;
  const std::size_t length = clip.GetFrameCount();
  const double end = static_cast<double>(length);
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves by 0.5. A
  // negative pitch counts as 0, which holds the voice in place.
  const double step = std::max(voice.settings.pitch, 0.0f) * clip.sampleRate / sampleRate_;
  const float volume = gain * voice.settings.volume;
  for (std::size_t f = 0; f < frames; ++f) {
    if (voice.position >= end) {
      if (!voice.settings.loop) return false;
      // The remainder keeps the overshoot, so a loop stays in time: with 100 frames, 100.5 becomes
      // 0.5.
      voice.position = std::fmod(voice.position, end);
    }
    const auto i = static_cast<std::size_t>(voice.position);
    // Weight of the following frame: at position 2.25, frame 2 counts for 0.75 and frame 3 for
    // 0.25.
    const auto t = static_cast<float>(voice.position - static_cast<double>(i));
    // The frame after the last is the first again when looping, silence when not.
    const std::size_t next = i + 1 < length ? i + 1 : 0;
    const bool hasNext = i + 1 < length || voice.settings.loop;
    const auto at = [&](int c) {
      const float a = Sample(clip, i, c);
      const float b = hasNext ? Sample(clip, next, c) : 0.0f;
      return a + (b - a) * t;
    };
    float* frame = out + f * static_cast<std::size_t>(channels_);
    if (channels_ == 1 && clip.channels == 2) {
      frame[0] += (at(0) + at(1)) * 0.5f * volume;  // a stereo clip into a mono output
    } else {
      for (int c = 0; c < channels_; ++c) frame[c] += at(c) * volume;
    }
    voice.position += step;
  }
  return true;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  const std::size_t count = frames * static_cast<std::size_t>(channels_);
  std::fill(out, out + count, 0.0f);
  // Muting only zeroes the gain; voices still advance and end on time.
  const float gain = muted_ ? 0.0f : masterVolume_;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](Voice& v) { return !MixVoice(v, out, frames, gain); }),
                voices_.end());
  // Clamped after the whole sum, so two voices at 0.8 give 1.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace mb
