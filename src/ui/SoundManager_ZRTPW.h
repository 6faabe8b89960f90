#pragma once
// The game's sounds: a list of named entries, each played by an audio source of its own on
// the manager's object. One manager serves the whole game, reached through `_soundManager`;
// a second one removes itself. The background music starts on the first frame; effects are
// played by name at their moments (a bead coming home, a button, a level won). Without an
// audio system in the engine (headless runs, tests) the sources remember what they were asked
// and nothing sounds.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace mb {

class AudioSource;
class GameObject;
class Scene;

/// The names of the game's sound entries.
namespace sounds {
inline constexpr const char* kMusic = "BGM";
inline constexpr const char* kBeadHome = "BeadHome";
inline constexpr const char* kButton = "Button";
inline constexpr const char* kLevelComplete = "LevelComplete";
}  // namespace sounds

/// One named sound, as edited in the scene.
struct Sound_ZRTPW {
  std::string name;
  std::string clip;       ///< clip id in the audio mixer
  float volume = 1;       ///< 0..1
  float pitch = 1;        ///< playback speed
  AudioSource* source = nullptr;  ///< made when the manager is created
  bool loop = false;
};

class SoundManager_ZRTPW : public Component {
 public:
  std::vector<Sound_ZRTPW> sounds_ZRTPW;
  /// The one manager of the game, or null.
  static SoundManager_ZRTPW* _soundManager;

  /// Plays the first entry called `name`; nothing when none is.
  void play(std::string_view name);
  void stop(std::string_view name);
  /// Kept for scene controls that call it; the buttons' sound is played elsewhere.
  void PlayBtn() {}

  /// The first entry called `name`, or null.
  const Sound_ZRTPW* Find(std::string_view name) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  Sound_ZRTPW* FindEntry(std::string_view name);
};

/// Plays `name` through the game's sound manager; nothing when there is none.
void PlayGameSound(std::string_view name);

/// The game's entries: the looping music and the effects, on the synthesised clips.
std::vector<Sound_ZRTPW> DefaultGameSounds();

/// A "SoundManager" object at the scene's root with `entries`; returns its manager (which
/// has removed itself if the game has one already).
SoundManager_ZRTPW* BuildSoundManager(Scene& scene, std::vector<Sound_ZRTPW> entries);

/// Makes every button under `root` (inactive ones too) play the button sound when clicked.
void AddButtonSounds(GameObject& root);

}  // namespace mb
