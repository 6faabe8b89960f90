// `remote-settings.json` of the player's profile, read by the desktop remote-settings service
// and delivered to the game's handler of the interstitial settings, as at every start.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "fuzz/FuzzAdGame.h"
#include "fuzz/FuzzSupport.h"
#include "src/game/GameManager.h"
#include "src/services/desktop/AnalyticsLog.h"
#include "src/services/desktop/DesktopRemoteSettings.h"
#include "src/services/desktop/ServiceSettings.h"

namespace {

struct RemoteReader {
  mb::Engine engine;
  mb::ServiceSettings settings;
  mb::AnalyticsLog log{mb::fuzz::ScratchDir() + "/analytics.jsonl"};
  std::string path = mb::fuzz::ScratchDir() + "/remote-settings.json";
  std::unique_ptr<mb::DesktopRemoteSettings> service;

  RemoteReader() {
    settings.remoteSettingsDelaySeconds = 0;
    service = std::make_unique<mb::DesktopRemoteSettings>(engine, settings, log, path);
    service->AddSettingsLoadedHandler([](const mb::RemoteSettings& remote) {
      mb::fuzz::AdGame().OnPublisherSettingsLoaded(remote);
    });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mb::fuzz::SilenceLog();
  static RemoteReader reader;
  mb::fuzz::WriteScratchFile(reader.path, data, size);
  reader.service->InitRemoteSettings("c0ffee42");
  reader.engine.RunFrames(2);
  return 0;
}
