/*
 * Loads a JSON settings file on the desktop and passes its values, or one error, to the registered
 * handlers. InitRemoteSettings only logs about the key and schedules Deliver; Deliver then picks a
 * simulated error or reads the file, and reports through handlers_. Handlers should therefore be
 * added before the delay runs out. The engine, the service settings and the analytics log are held
 * by reference and must outlive the service; the destructor still uses the engine's scheduler.
 */
#include "src/services/desktop/DesktopRemoteSettings.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/json/ParseJson.h"

namespace mb {
namespace {

using nlohmann::json;

constexpr const char* kService = "remoteSettings";

// Whole numbers come out as double too, so 45 becomes 45.0. Null, arrays and nested objects give
// nullopt, which makes the caller skip that one setting.
std::optional<RemoteValue> ToRemoteValue(const json& value) {
  if (value.is_string()) return RemoteValue(value.get<std::string>());
  if (value.is_boolean()) return RemoteValue(value.get<bool>());
  if (value.is_number()) return RemoteValue(value.get<double>());
  return std::nullopt;
}

// Reads the settings file into `out`; the error kind that the service reports otherwise.
RemoteSettingsError ReadSettingsFile(const std::string& path, RemoteSettings& out) {
  const FileReadResult read = ReadRegularFile(path);
  if (read.status == FileReadStatus::Missing) {
    Log::Warning("remote settings: " + path +
                 " not found; create it with settings such as {\"Interstitials\": \"30a\"}");
    return RemoteSettingsError::NetworkError;
  }
  if (read.status != FileReadStatus::Read) {
    Log::Warning("remote settings: " + path + " cannot be read (" + read.reason + ")");
    return RemoteSettingsError::NetworkError;
  }
  json file;
  if (const auto failure = ParseJson(read.text, file)) {
    Log::Warning("remote settings: " + path + " is not valid JSON (" + failure->Describe() + ")");
    return RemoteSettingsError::EmptyConfiguration;
  }
  if (!file.is_object()) {
    Log::Warning("remote settings: " + path + " should hold one JSON object of settings");
    return RemoteSettingsError::EmptyConfiguration;
  }
  // One unusable value does not spoil the rest: {"A": 1, "B": null} puts A = 1.0 in `out`, warns
  // about B and returns NoError, while {"B": null} alone returns EmptyConfiguration.
  for (const auto& [key, value] : file.items()) {
    if (auto remote = ToRemoteValue(value)) {
      out.emplace(key, std::move(*remote));
    } else {
      Log::Warning("remote settings: " + path + ": \"" + key +
                   "\" should be text, a number or true/false; left out");
    }
  }
  // Judged by `out` itself, so the caller must pass it in empty.
  return out.empty() ? RemoteSettingsError::EmptyConfiguration : RemoteSettingsError::NoError;
}

// NoError is not among the candidates, so that name counts as unknown, like a misspelt one, and
// Deliver goes on to the file.
std::optional<RemoteSettingsError> ErrorByName(const std::string& name) {
  for (const auto e : {RemoteSettingsError::EmptyConfiguration, RemoteSettingsError::NetworkError,
                       RemoteSettingsError::RequestTimeout}) {
    if (name == RemoteSettingsErrorName(e)) return e;
  }
  return std::nullopt;
}

}  // namespace

std::string KeyFingerprint(const std::string& key) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // The unsigned char keeps bytes above 127 from being sign-extended into the hash.
  for (const unsigned char c : key) hash = (hash ^ c) * 16777619u;
  char text[8];
  // Folds the upper half into the lower: the key "a" hashes to e40c292c, and e40c ^ 292c gives
  // "cd20". Four digits and the closing null fit in the 8 bytes.
  std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>((hash ^ (hash >> 16)) & 0xffffu));
  return text;
}

bool IsWellFormedAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (const char c : key) {
    // Upper-case digits are refused as well: "12ab34cd" passes, "12AB34CD" does not.
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
  }
  return true;
}

DesktopRemoteSettings::DesktopRemoteSettings(Engine& engine, const ServiceSettings& settings,
                                             AnalyticsLog& log, std::string settingsFile)
    : engine_(engine), settings_(settings), log_(log), settingsFile_(std::move(settingsFile)) {}

// The scheduled call captures `this` and names it as owner; without the cancel it could run on a
// destroyed object.
DesktopRemoteSettings::~DesktopRemoteSettings() { engine_.GetScheduler().CancelOwner(this); }

RemoteSettingsService::HandlerId DesktopRemoteSettings::AddSettingsLoadedHandler(
    SettingsLoadedHandler handler) {
  return handlers_.AddLoaded(std::move(handler));
}

RemoteSettingsService::HandlerId DesktopRemoteSettings::AddSettingsErrorHandler(
    SettingsErrorHandler handler) {
  return handlers_.AddError(std::move(handler));
}

void DesktopRemoteSettings::RemoveHandler(HandlerId id) { handlers_.Remove(id); }

void DesktopRemoteSettings::InitRemoteSettings(const std::string& applicationKey) {
  // An empty or malformed key only brings a warning; the delivery below is scheduled all the same.
  if (applicationKey.empty()) {
    Log::Warning("remote settings: no application key set");
  } else {
    Log::Info("remote settings: application key set (fingerprint " + KeyFingerprint(applicationKey) +
              ")");
    if (!IsWellFormedAppKey(applicationKey)) {
      Log::Warning("remote settings: the application key should be 8 lowercase hexadecimal digits");
    }
  }
  log_.Append(kService, "init", "");
  engine_.GetScheduler().After(settings_.remoteSettingsDelaySeconds, [this] { Deliver(); },
                               TimeClock::Real, this);
}

void DesktopRemoteSettings::Deliver() {
  const std::string& simulated = settings_.remoteSettingsSimulateError;
  if (!simulated.empty()) {
    const auto error = ErrorByName(simulated);
    if (error) {
      handlers_.DeliverError(*error);
      return;
    }
    Log::Warning("remote settings: unknown simulateError \"" + simulated + "\"; reading the file");
  }
  RemoteSettings settings;
  const RemoteSettingsError error = ReadSettingsFile(settingsFile_, settings);
  if (error != RemoteSettingsError::NoError) {
    handlers_.DeliverError(error);
    return;
  }
  Log::Info("remote settings: " + std::to_string(settings.size()) + " settings delivered");
  handlers_.DeliverLoaded(settings);
}

void DesktopRemoteSettings::TrackProgress(ProgressKind kind, int level) {
  // A kind other than GameStart is named LevelComplete; the number beside it keeps the actual
  // kind.
  log_.Append(kService, "progress", kind == ProgressKind::GameStart ? "GameStart" : "LevelComplete",
              {{"progress", static_cast<int>(kind)}, {"level", level}});
}

void DesktopRemoteSettings::TrackDesign(const std::string& name, const std::string& value) {
  log_.Append(kService, "design", name, {{"value", value}});
}

}  // namespace mb
