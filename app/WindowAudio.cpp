/*
 * Connects the game's mixer to an SDL output device and to the engine's audio system. Without a
 * device, Install and FollowAdMute do nothing.
 */
#include "app/WindowAudio.h"

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "src/services/desktop/DesktopHost.h"
#include "src/ui/SynthClips.h"

namespace mb {

WindowAudio::WindowAudio(std::ostream& notices) {
  AddGameClips(mixer_);
  std::string error;
  device_ = SdlAudioDevice::Open(mixer_, error);
  if (!device_) {
    Log::Info("no sound: " + error);
    notices << "No sound: no sound device could be opened, so the game plays silently.\n";
    return;
  }
  Log::Info("sound through " + device_->GetDriver());
}

void WindowAudio::Install(Engine& engine) {
  // Without a device nothing would ever read the mixer; the sources then stay silent.
  if (!device_) return;
  // The lock is set before the engine can reach the system.
  system_.SetLock(device_.get());
  system_.Install(engine);
}

void WindowAudio::FollowAdMute(DesktopHost& host) {
  if (!device_) return;
  system_.SetMuted(host.IsGameSoundMuted());
  // The listener keeps a pointer to this object, so the host must not call it once this object is
  // gone.
  host.SetGameSoundMuteListener([this](bool muted) { system_.SetMuted(muted); });
}

}  // namespace mb
