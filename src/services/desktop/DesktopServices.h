#pragma once
// Every desktop stand-in for one profile directory: reads (or writes) `services.json`,
// appends to `analytics.jsonl` and reads `remote-settings.json` there. The window reaches
// the stand-ins to draw their placeholders and panels.

#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "src/services/Services.h"
#include "src/services/desktop/AnalyticsLog.h"
#include "src/services/desktop/DesktopAnalytics.h"
#include "src/services/desktop/DesktopDevice.h"
#include "src/services/desktop/DesktopHost.h"
#include "src/services/desktop/DesktopRemoteSettings.h"
#include "src/services/desktop/ServiceSettings.h"

namespace mb {

class DesktopServices {
 public:
  /// `analyticsRotateAtBytes`: where `analytics.jsonl` is moved aside (see AnalyticsLog).
  DesktopServices(Engine& engine, const std::string& profileDir,
                  std::size_t analyticsRotateAtBytes = Log::kRotateAtBytes);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  /// The set the game uses; valid while this object lives.
  Services GetServices();

  const ServiceSettings& GetSettings() const { return settings_; }
  DesktopHost& GetHost() { return host_; }
  DesktopRatePrompt& GetRatePrompt() { return ratePrompt_; }
  DesktopHaptics& GetHaptics() { return haptics_; }

  static std::string SettingsPath(const std::string& profileDir);
  static std::string AnalyticsPath(const std::string& profileDir);
  static std::string RemoteSettingsPath(const std::string& profileDir);

 private:
  ServiceSettings settings_;
  AnalyticsLog log_;
  DesktopHost host_;
  DesktopAnalytics analytics_;
  DesktopRemoteSettings remoteSettings_;
  DesktopHaptics haptics_;
  DesktopRatePrompt ratePrompt_;
};

}  // namespace mb
