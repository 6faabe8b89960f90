#pragma once
// The remote-settings service on the desktop. InitRemoteSettings reads
// `<profile>/remote-settings.json` (an object of settings, e.g. {"Interstitials": "45b"}) a
// moment later on the main loop and hands it to the loaded handlers; a missing file gives
// NetworkError, a file that is not a JSON object or holds no settings gives
// EmptyConfiguration. Progress and design events go to the analytics log. The application
// key is checked for its form and never written out; the log shows a short fingerprint.

#include <string>

#include "engine/core/Engine.h"
#include "src/services/RemoteSettingsHandlers.h"
#include "src/services/RemoteSettingsService.h"
#include "src/services/desktop/AnalyticsLog.h"
#include "src/services/desktop/ServiceSettings.h"

namespace mb {

class DesktopRemoteSettings final : public RemoteSettingsService {
 public:
  DesktopRemoteSettings(Engine& engine, const ServiceSettings& settings, AnalyticsLog& log,
                        std::string settingsFile);
  ~DesktopRemoteSettings() override;
  DesktopRemoteSettings(const DesktopRemoteSettings&) = delete;
  DesktopRemoteSettings& operator=(const DesktopRemoteSettings&) = delete;

  HandlerId AddSettingsLoadedHandler(SettingsLoadedHandler handler) override;
  HandlerId AddSettingsErrorHandler(SettingsErrorHandler handler) override;
  void RemoveHandler(HandlerId id) override;
  void InitRemoteSettings(const std::string& applicationKey) override;
  void TrackProgress(ProgressKind kind, int level) override;
  void TrackDesign(const std::string& name, const std::string& value) override;

 private:
  void Deliver();

  Engine& engine_;
  const ServiceSettings& settings_;
  AnalyticsLog& log_;
  std::string settingsFile_;
  RemoteSettingsHandlers handlers_;
};

/// Four hexadecimal digits that tell keys apart in a log without showing them.
std::string KeyFingerprint(const std::string& key);

/// True for 8 lowercase hexadecimal digits.
bool IsWellFormedAppKey(const std::string& key);

}  // namespace mb
