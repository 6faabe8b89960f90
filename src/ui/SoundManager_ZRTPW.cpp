/*
 * Keeps one manager for the game and plays its entries by name. Awake claims _soundManager and
 * gives each entry an audio source, so the entries must be filled in first; BuildSoundManager
 * ensures this by adding the component to an inactive object. Button clicks go through
 * PlayGameSound, which looks for the manager at the moment of the call, so buttons can be wired
 * before it exists.
 */
#include "src/ui/SoundManager_ZRTPW.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "src/ui/SynthClips.h"

namespace mb {

SoundManager_ZRTPW* SoundManager_ZRTPW::_soundManager = nullptr;

void SoundManager_ZRTPW::Awake() {
  // A second manager leaves before it makes any sources, so the first one and its music carry on.
  if (_soundManager) {
    GetScene().Destroy(&GetGameObject());
    return;
  }
  _soundManager = this;
  GetGameObject().SetKeepAlive(true);
  for (Sound_ZRTPW& sound : sounds_ZRTPW) {
    sound.source = GetGameObject().AddComponent<AudioSource>();
    // Copied once: later changes to an entry's clip, volume, pitch or loop do not reach its source
    // from here.
    sound.source->clip = sound.clip;
    sound.source->volume = sound.volume;
    sound.source->pitch = sound.pitch;
    sound.source->loop = sound.loop;
  }
}

void SoundManager_ZRTPW::Start() {
  if (_soundManager == this) play(sounds::kMusic);
}

void SoundManager_ZRTPW::OnDestroy() {
  if (_soundManager == this) _soundManager = nullptr;
}

void SoundManager_ZRTPW::RemapReferences(const CloneMap& map) {
  for (Sound_ZRTPW& sound : sounds_ZRTPW) map.Remap(sound.source);
}

Sound_ZRTPW* SoundManager_ZRTPW::FindEntry(std::string_view name) {
  for (Sound_ZRTPW& sound : sounds_ZRTPW) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

const Sound_ZRTPW* SoundManager_ZRTPW::Find(std::string_view name) const {
  for (const Sound_ZRTPW& sound : sounds_ZRTPW) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

void SoundManager_ZRTPW::play(std::string_view name) {
  // Built on the stack: a bead home plays a sound, and a frame of play allocates nothing.
  char line[128];
  const int length = std::snprintf(line, sizeof line, "11111111play%.*s", static_cast<int>(name.size()), name.data());
  // snprintf returns the untruncated length, or a negative value on failure, so it is clamped to
  // what the buffer holds: a 200-character name gives 212, but only 127 characters are logged.
  Log::Info(std::string_view(line, std::min(static_cast<std::size_t>(std::max(length, 0)), sizeof line - 1)));
  Sound_ZRTPW* sound = FindEntry(name);
  if (sound && sound->source) sound->source->Play();
}

void SoundManager_ZRTPW::stop(std::string_view name) {
  Sound_ZRTPW* sound = FindEntry(name);
  if (sound && sound->source) sound->source->Stop();
}

void PlayGameSound(std::string_view name) {
  if (SoundManager_ZRTPW::_soundManager) SoundManager_ZRTPW::_soundManager->play(name);
}

std::vector<Sound_ZRTPW> DefaultGameSounds() {
  return {
      {.name = sounds::kMusic, .clip = clips::kMusic, .volume = 0.35f, .loop = true},
      {.name = sounds::kBeadHome, .clip = clips::kPop, .volume = 0.8f},
      {.name = sounds::kButton, .clip = clips::kClick, .volume = 0.6f},
      {.name = sounds::kLevelComplete, .clip = clips::kChime, .volume = 0.9f},
  };
}

SoundManager_ZRTPW* BuildSoundManager(Scene& scene, std::vector<Sound_ZRTPW> entries) {
  GameObject* object = scene.CreateObject("SoundManager");
  object->SetActive(false);  // wakes with its entries in place
  auto* manager = object->AddComponent<SoundManager_ZRTPW>();
  manager->sounds_ZRTPW = std::move(entries);
  object->SetActive(true);
  return manager;
}

namespace {

// Walks the tree depth first, parents before children. Each call adds another listener, so running
// it twice over the same buttons would ask for the sound twice per click.
void AddButtonSoundsBelow(Transform& transform) {
  if (auto* button = transform.GetGameObject().GetComponent<Button>()) {
    button->AddListener([] { PlayGameSound(sounds::kButton); });
  }
  for (Transform* child : transform.GetChildren()) AddButtonSoundsBelow(*child);
}

}  // namespace

void AddButtonSounds(GameObject& root) { AddButtonSoundsBelow(root.GetTransform()); }

}  // namespace mb
