#pragma once
// The game's side of sound: owns the mixer's clips and voices, keeps the scene's
// AudioSources in step with their voices once a frame, plays one-shot effects, and sets
// the master volume and the mute switch (the game mutes while an ad runs). An audio device
// reading the mixer on its own thread passes its lock, held around every change.

#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace mb {

class AudioSource;

/// The lock of an audio device whose thread calls AudioMixer::Mix.
class AudioLock {
 public:
  virtual ~AudioLock() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(AudioMixer& mixer) : mixer_(mixer) {}
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  /// Forgets its sources; Uninstall from a live engine first.
  ~AudioSystem() override;

  /// Adds itself to `engine` (as a system, and as the service AudioSources find).
  void Install(Engine& engine);
  void Uninstall(Engine& engine);
  /// The device's lock, or null when nothing reads the mixer on another thread.
  void SetLock(AudioLock* lock) { lock_ = lock; }

  AudioMixer& GetMixer() { return mixer_; }
  /// A sound nobody stops: a bead's pop, a button's click. 0 when the clip is unknown.
  VoiceId PlayOneShot(std::string_view clip, float volume = 1, float pitch = 1);
  void SetMasterVolume(float volume);
  void SetMuted(bool muted);
  bool IsMuted() const { return mixer_.IsMuted(); }

  void AfterUpdate(Engine& engine) override;

 private:
  friend class AudioSource;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Sync(AudioSource& source);

  class Guard;
  AudioMixer& mixer_;
  AudioLock* lock_ = nullptr;
  std::vector<AudioSource*> sources_;
};

}  // namespace mb
