/*
 * Builds the desktop services for one profile directory and hands them out as one set; the files
 * they use are named here, by joining the directory with a fixed file name.
 */
#include "src/services/desktop/DesktopServices.h"

#include <filesystem>

namespace mb {
namespace {

std::string InProfile(const std::string& profileDir, const char* file) {
  return (std::filesystem::path(profileDir) / file).string();
}

}  // namespace

std::string DesktopServices::SettingsPath(const std::string& profileDir) {
  return InProfile(profileDir, "services.json");
}

std::string DesktopServices::AnalyticsPath(const std::string& profileDir) {
  return InProfile(profileDir, "analytics.jsonl");
}

std::string DesktopServices::RemoteSettingsPath(const std::string& profileDir) {
  return InProfile(profileDir, "remote-settings.json");
}

// Members are built in the order the header declares them: settings_ and log_ must stay ahead of
// host_, analytics_ and remoteSettings_, which receive them. The clock captures the engine by
// reference, so the engine must outlive this object.
DesktopServices::DesktopServices(Engine& engine, const std::string& profileDir,
                                 std::size_t analyticsRotateAtBytes)
    : settings_(LoadServiceSettings(SettingsPath(profileDir))),
      log_(AnalyticsPath(profileDir), [&engine] { return engine.GetTime().unscaledTime; },
           analyticsRotateAtBytes),
      host_(engine, settings_, log_),
      analytics_(log_),
      remoteSettings_(engine, settings_, log_, RemoteSettingsPath(profileDir)) {}

Services DesktopServices::GetServices() {
  return ServicesWithHost(host_, analytics_, remoteSettings_, haptics_, ratePrompt_);
}

}  // namespace mb
