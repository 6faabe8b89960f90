/*
 * Turns service enums into fixed names and reads text out of delivered settings.
 */
#include "src/services/AnalyticsService.h"
#include "src/services/RemoteSettingsService.h"

namespace mb {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
  }
  // Reached only by a value outside the enumerators; without a default label, compilers can warn
  // when a new one lacks its case.
  return "Unknown";
}

const char* RemoteSettingsErrorName(RemoteSettingsError error) {
  switch (error) {
    case RemoteSettingsError::NoError: return "NoError";
    case RemoteSettingsError::EmptyConfiguration: return "EmptyConfiguration";
    case RemoteSettingsError::NetworkError: return "NetworkError";
    case RemoteSettingsError::RequestTimeout: return "RequestTimeout";
  }
  return "Unknown";
}

// Nothing is converted: a key holding the number 30.0 gives `fallback`, while an empty text is
// returned as it is.
std::string GetRemoteSetting(const RemoteSettings& settings, const std::string& key,
                             const std::string& fallback) {
  const auto it = settings.find(key);
  if (it == settings.end()) return fallback;
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  return fallback;
}

}  // namespace mb
