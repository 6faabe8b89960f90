#pragma once
// A sound on a scene object, as the common engines' audio source: the clip it plays, its
// volume, pitch and looping, Play / Stop / IsPlaying. Data and requests only: the
// AudioSystem found on the engine starts and stops its voice in the mixer once a frame.
// Without an AudioSystem (headless runs) Play is remembered but nothing sounds.

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace mb {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::string clip;        ///< clip id in the mixer
  float volume = 1;        ///< 0..1
  float pitch = 1;         ///< playback speed
  bool loop = false;
  bool playOnAwake = false;

  /// Starts the clip from its beginning (again, when it plays already).
  void Play();
  void Stop();
  /// True from Play until the clip ends or Stop.
  bool IsPlaying() const { return playing_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
  VoiceId voice_ = 0;
  bool playing_ = false;
  bool restart_ = false;  ///< Play was asked since the system last looked
};

}  // namespace mb
