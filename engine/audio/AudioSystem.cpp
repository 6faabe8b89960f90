/*
 * Sources register through Add, and AfterUpdate turns their flags and settings into mixer calls,
 * one Sync per source under a single lock. Sync takes no lock itself, so its caller must hold a
 * Guard. The mixer decides whether a voice still runs, and its answer is copied back into the
 * source.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace mb {

class AudioSystem::Guard {
 public:
  explicit Guard(AudioLock* lock) : lock_(lock) {
    if (lock_) lock_->Lock();
  }
  ~Guard() {
    if (lock_) lock_->Unlock();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  AudioLock* lock_;
};

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::Install(Engine& engine) {
  engine.AddSystem(*this);
  engine.Provide<AudioSystem>(this);
}

void AudioSystem::Uninstall(Engine& engine) {
  engine.RemoveSystem(*this);
  // The service is withdrawn only if it is still this system, so another one provided since stays
  // in place.
  if (engine.Find<AudioSystem>() == this) engine.Provide<AudioSystem>(nullptr);
  for (AudioSource* s : sources_) s->system_ = nullptr;
  sources_.clear();
}

VoiceId AudioSystem::PlayOneShot(std::string_view clip, float volume, float pitch) {
  Guard guard(lock_);
  return mixer_.Play(clip, {volume, pitch, false});
}

void AudioSystem::SetMasterVolume(float volume) {
  Guard guard(lock_);
  mixer_.SetMasterVolume(volume);
}

void AudioSystem::SetMuted(bool muted) {
  Guard guard(lock_);
  mixer_.SetMuted(muted);
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.push_back(&source);
  }
  source.system_ = this;
}

void AudioSystem::Remove(AudioSource& source) {
  {
    Guard guard(lock_);
    mixer_.Stop(source.voice_);
  }
  source.voice_ = 0;
  source.system_ = nullptr;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::Sync(AudioSource& s) {
  const VoiceSettings settings{s.volume, s.pitch, s.loop};
  // Play then Stop before this runs leaves restart_ false, so nothing starts; Stop then Play
  // restarts the clip.
  if (s.restart_) {
    mixer_.Stop(s.voice_);
    s.voice_ = mixer_.Play(s.clip, settings);
    s.restart_ = false;
  } else if (!s.playing_ && s.voice_) {
    mixer_.Stop(s.voice_);
    s.voice_ = 0;
  } else if (s.voice_) {
    mixer_.Set(s.voice_, settings);
  }
  // An unknown clip yields voice 0, so playing_ turns false here although Play had set it.
  s.playing_ = mixer_.IsPlaying(s.voice_);
  if (!s.playing_) s.voice_ = 0;
}

void AudioSystem::AfterUpdate(Engine& /*engine*/) {
  Guard guard(lock_);
  for (AudioSource* s : sources_) Sync(*s);
}

}  // namespace mb
