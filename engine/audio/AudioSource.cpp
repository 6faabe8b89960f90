/*
 * Play and Stop only set flags that AudioSystem::Sync reads later; enabling registers the source
 * with the system, while disabling withdraws it and drops a pending request.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace mb {

void AudioSource::Play() {
  playing_ = true;
  restart_ = true;
}

void AudioSource::Stop() {
  playing_ = false;
  restart_ = false;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = GetEngine().Find<AudioSystem>()) system->Add(*this);
}

void AudioSource::OnDisable() {
  if (system_) system_->Remove(*this);
  playing_ = false;
  restart_ = false;
}

}  // namespace mb
