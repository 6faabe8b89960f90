#pragma once
// Mixes the playing voices into an output buffer: each voice a clip at its own volume and
// pitch (resampled linearly), once or looping, under a master volume and a mute switch.
// Pure and single-threaded: a device (SdlAudioDevice) calls Mix from its audio thread and
// holds its lock while the game changes voices.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace mb {

/// A playing voice; 0 is never a voice.
using VoiceId = std::uint32_t;

struct VoiceSettings {
  float volume = 1;   ///< 0..1 (higher is allowed and clipped in the mix)
  float pitch = 1;    ///< playback speed; 2 is an octave up and half as long
  bool loop = false;  ///< start again at the end instead of stopping
};

class AudioMixer {
 public:
  /// Output of `channels` (1 or 2) interleaved at `sampleRate` frames per second.
  explicit AudioMixer(int sampleRate = 44100, int channels = 2);

  int GetSampleRate() const { return sampleRate_; }
  int GetChannels() const { return channels_; }

  /// Adds or replaces clip `id`; voices already playing it keep the old one.
  void AddClip(const std::string& id, AudioClip clip);
  bool HasClip(std::string_view id) const;

  /// Starts clip `id`; 0 when no clip has that id.
  VoiceId Play(std::string_view id, VoiceSettings settings = {});
  void Stop(VoiceId voice);
  void StopAll();
  /// False once a voice ended (a clip played once ran out) or was stopped.
  bool IsPlaying(VoiceId voice) const;
  /// Changes a playing voice; ignored for voices that ended.
  void Set(VoiceId voice, VoiceSettings settings);
  std::size_t GetVoiceCount() const { return voices_.size(); }

  void SetMasterVolume(float volume);
  float GetMasterVolume() const { return masterVolume_; }
  /// Muted voices keep running, silently, so that they end when they would have.
  void SetMuted(bool muted) { muted_ = muted; }
  bool IsMuted() const { return muted_; }

  /// Writes `frames` frames into `out` (frames x channels values), overwriting it.
  void Mix(float* out, std::size_t frames);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0;  ///< in clip frames
  };
  /// Adds `voice` into `out`; false when it ended.
  bool MixVoice(Voice& voice, float* out, std::size_t frames, float gain);
  Voice* Find(VoiceId id);

  int sampleRate_;
  int channels_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1;
  bool muted_ = false;
};

}  // namespace mb
