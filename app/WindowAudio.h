#pragma once
// The window's sound: the synthesised clips in a mixer played by SDL's audio output, and the
// audio system the game's audio sources find on the engine. Where there is no audio device
// the game runs silent, as it does headless. Game sound is muted while the desktop host
// shows a full-screen ad.

#include <iosfwd>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioDevice.h"

namespace mb {

class DesktopHost;
class Engine;

class WindowAudio {
 public:
  /// Makes the clips and opens the device. Where there is none, one sentence on `notices`
  /// says that there is no sound, and why goes to the log.
  explicit WindowAudio(std::ostream& notices);
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  /// Installs the audio system in `engine` when a device plays it; before the game is built,
  /// so that the game's sources find it. Keep this object alive longer than the engine.
  void Install(Engine& engine);
  /// Mutes the game's sound exactly while `host` shows a full-screen ad.
  void FollowAdMute(DesktopHost& host);
  bool HasDevice() const { return device_ != nullptr; }
  AudioSystem& GetSystem() { return system_; }

 private:
  AudioMixer mixer_;
  std::unique_ptr<SdlAudioDevice> device_;
  AudioSystem system_{mixer_};
};

}  // namespace mb
