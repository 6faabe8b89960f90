#pragma once
// SDL2's audio output driving an AudioMixer from SDL's audio thread. The game changes the
// mixer through an AudioSystem given this device as its lock.

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace mb {

class SdlAudioDevice : public AudioLock {
 public:
  /// Opens the default output at the mixer's rate and channels and starts it; null with a
  /// sentence in `error` when there is no audio here (the game then runs silent).
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Lock() override;
  void Unlock() override;
  /// The driver SDL chose ("pulseaudio", "alsa", "dummy"...).
  const std::string& GetDriver() const { return driver_; }

 private:
  explicit SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
  static std::unique_ptr<SdlAudioDevice> OpenNow(AudioMixer& mixer, std::string& error);
  static void Callback(void* self, unsigned char* stream, int bytes);

  AudioMixer& mixer_;
  unsigned device_ = 0;
  bool ownsSubsystem_ = false;
  std::string driver_;
};

}  // namespace mb
