#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/core/StderrCapture.h"

namespace mb {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
  // The sound system's libraries print a dozen lines of their own when there is no device;
  // they go to the log, and the caller says it in one sentence.
  StderrCapture held;
  std::unique_ptr<SdlAudioDevice> device = OpenNow(mixer, error);
  LogEachLine("sound: ", held.Finish());
  return device;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenNow(AudioMixer& mixer, std::string& error) {
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio could not start: ") + SDL_GetError();
      return nullptr;
    }
    device->ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.GetSampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(mixer.GetChannels());
  want.samples = 1024;  // about 23 ms at 44.1 kHz: short enough for effects to feel instant
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No changes allowed: the mixer writes exactly the asked format, SDL converts if needed.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->device_ == 0) {
    error = std::string("no audio output: ") + SDL_GetError();
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentAudioDriver()) device->driver_ = driver;
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Lock() {
  if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const auto frameBytes = sizeof(float) * static_cast<std::size_t>(device->mixer_.GetChannels());
  device->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / frameBytes);
}

}  // namespace mb
