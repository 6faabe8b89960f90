/*
 * Turns a settings file into a ServiceSettings value and back into text. LoadServiceSettings reads
 * and parses the file, and FromJson then lays it over a default-built ServiceSettings, so that
 * whatever is absent or refused keeps its default. Reader does the checked reads and names the
 * file and key in its warnings. Problems in the file are logged, not returned: the caller gets a
 * complete set of settings either way. Only a missing file makes this code write one.
 */
#include "src/services/desktop/ServiceSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/json/ParseJson.h"
#include "src/services/RemoteSettingsService.h"

namespace mb {
namespace {

using nlohmann::json;

constexpr double kVideoSeconds = 5;
constexpr double kFullScreenSeconds = 3;

// These spellings go into the file and are the ones ReadKind compares with, so both must change
// together.
const char* KindName(PlacementKind kind) {
  return kind == PlacementKind::Banner ? "banner" : "fullScreen";
}

// Must list the same kinds as ErrorByName in DesktopRemoteSettings.cpp: a name accepted only there
// would be cleared by ReadSimulatedError before the delivery sees it.
bool IsSimulatedErrorName(const std::string& name) {
  for (const auto e : {RemoteSettingsError::EmptyConfiguration, RemoteSettingsError::NetworkError,
                       RemoteSettingsError::RequestTimeout}) {
    if (name == RemoteSettingsErrorName(e)) return true;
  }
  return false;
}

// Reads the values of the file, telling each value of the wrong type or range and each key
// it does not know, by file and key.
class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  // `out` comes in holding the default and is written only when the key is present with a fitting
  // value. `where` is a prefix for warnings, such as "placements.skin.", and plays no part in the
  // lookup.
  template <class T>
  void Read(const json& object, const std::string& key, const std::string& where, T& out) const {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (!Fits<T>(*it)) {
      Warn(where + key, std::string("should be ") + TypeName<T>() + "; using the default");
      return;
    }
    out = it->template get<T>();
  }

  void ReadKind(const json& object, const std::string& where, PlacementKind& out) const {
    // Starts from the present kind's own name, so an absent key or a value that is not a string
    // ends in the branch that sets the same kind again. "Banner" with a capital matches neither
    // branch and leaves `out` alone.
    std::string name = KindName(out);
    Read(object, "kind", where, name);
    if (name == "banner") {
      out = PlacementKind::Banner;
    } else if (name == "fullScreen") {
      out = PlacementKind::FullScreen;
    } else {
      Warn(where + "kind", "should be \"fullScreen\" or \"banner\"; using the default");
    }
  }

  /// A number of seconds: one below 0 is read as 0.
  void ReadSeconds(const json& object, const std::string& key, const std::string& where, double& out) const {
    Read(object, key, where, out);
    // With "seconds": -2, Read stores -2, since it checks only the type, and the lines below turn
    // it into 0.
    if (out >= 0) return;
    Warn(where + key, "should be 0 or more; using 0");
    out = 0;
  }

  void ReadSimulatedError(const json& object, std::string& out) const {
    Read(object, "simulateError", "remoteSettings.", out);
    // An empty name is valid and means that no error is simulated; a name such as "Timeout" is
    // cleared below to the same effect.
    if (out.empty() || IsSimulatedErrorName(out)) return;
    Warn("remoteSettings.simulateError", "should be \"\", \"EmptyConfiguration\", \"NetworkError\" or "
         "\"RequestTimeout\"; reading remote-settings.json");
    out.clear();
  }

  /// Tells the keys of `object` that are none of `keys`: a misspelt key would otherwise
  /// leave its setting at the default without a word.
  void TellUnknownKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys,
                       const char* toldElsewhere = "") const {
    std::string list;
    for (const char* key : keys) list += std::string(list.empty() ? "" : ", ") + key;
    for (const auto& item : object.items()) {
      // `toldElsewhere` is a key the caller reports itself, kept out of `list` so that the warning
      // does not offer it as a setting.
      const bool known = item.key() == toldElsewhere ||
                         std::any_of(keys.begin(), keys.end(), [&](const char* key) { return item.key() == key; });
      if (!known) Warn(where + item.key(), "is not a setting (" + list + "); left out");
    }
  }

  void Warn(const std::string& key, const std::string& rule) const {
    Log::Warning(path_ + ": \"" + key + "\" " + rule);
  }

  bool IsObject(const json& value, const std::string& where) const {
    if (value.is_object()) return true;
    Warn(where, "should be an object; using the defaults");
    return false;
  }

  /// Tells a placement the game never opens (its settings are kept all the same).
  void TellUnknownPlacement(const std::string& name) const {
    // Compared with a fresh set of defaults, not the settings being filled, since ReadPlacements
    // adds the file's own names to those.
    const auto known = ServiceSettings::DefaultPlacements();
    if (known.count(name)) return;
    std::string list;
    for (const auto& [known_name, settings] : known) list += (list.empty() ? "" : ", ") + known_name;
    Log::Warning(path_ + ": \"placements." + name + "\": the game opens no placement of this name (" + list +
                 ")");
  }

 private:
  // A whole number that an int holds (a larger one would wrap on reading).
  static bool FitsInt(const json& v) {
    // Non-negative numbers are compared as unsigned first: read as signed 64-bit, a huge one could
    // turn negative and pass. So 3000000000 is refused against 2147483647, and 5.0 fails below
    // because it is not stored as an integer.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT_MAX;
    return v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
  }
  // Types must match without conversion: 1 is no bool and "5" no number. A whole number does pass
  // for a double, so "seconds": 5 is accepted.
  template <class T>
  static bool Fits(const json& v) {
    if constexpr (std::is_same_v<T, bool>) return v.is_boolean();
    if constexpr (std::is_same_v<T, int>) return FitsInt(v);
    if constexpr (std::is_same_v<T, double>) return v.is_number();
    if constexpr (std::is_same_v<T, std::string>) return v.is_string();
    return false;
  }
  template <class T>
  static const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    if constexpr (std::is_same_v<T, int>) return "a whole number";
    if constexpr (std::is_same_v<T, double>) return "a number";
    return "a string";
  }

  std::string path_;
};

void ReadPlacements(const Reader& reader, const json& placements, ServiceSettings& out) {
  if (!reader.IsObject(placements, "placements")) return;
  for (const auto& [name, value] : placements.items()) {
    const std::string where = "placements." + name + ".";
    if (!reader.IsObject(value, "placements." + name)) continue;
    reader.TellUnknownPlacement(name);
    reader.TellUnknownKeys(value, where, {"ready", "kind", "seconds", "fromLevel", "failsToStart"});
    const auto known = out.placements.find(name);
    // A partial entry changes only the fields it names: {"banner": {"ready": false}} stays a
    // banner with 0 seconds. A name outside the defaults starts from PlacementSettings{}: ready,
    // full screen, 3 seconds, from level 0.
    PlacementSettings p = known != out.placements.end() ? known->second : PlacementSettings{};
    reader.Read(value, "ready", where, p.ready);
    reader.ReadKind(value, where, p.kind);
    reader.ReadSeconds(value, "seconds", where, p.seconds);
    reader.Read(value, "fromLevel", where, p.fromLevel);
    reader.Read(value, "failsToStart", where, p.failsToStart);
    out.placements[name] = p;
  }
}

ServiceSettings FromJson(const json& file, const std::string& path) {
  ServiceSettings out;
  const Reader reader(path);
  if (!reader.IsObject(file, "(top level)")) return out;
  reader.TellUnknownKeys(file, "", {"channel", "exitDialogSupported", "placements", "remoteSettings"});
  reader.Read(file, "channel", "", out.channel);
  reader.Read(file, "exitDialogSupported", "", out.exitDialogSupported);
  if (const auto it = file.find("placements"); it != file.end()) ReadPlacements(reader, *it, out);
  if (const auto it = file.find("remoteSettings"); it != file.end() &&
                                                   reader.IsObject(*it, "remoteSettings")) {
    if (it->contains("appKey")) {
      Log::Info(path + ": \"remoteSettings.appKey\" is no longer read; the game passes the "
                "application key of its own settings");
    }
    // The notice above already covers appKey, so it is passed as told elsewhere rather than warned
    // about a second time.
    reader.TellUnknownKeys(*it, "remoteSettings.", {"delaySeconds", "simulateError"}, "appKey");
    reader.ReadSeconds(*it, "delaySeconds", "remoteSettings.", out.remoteSettingsDelaySeconds);
    reader.ReadSimulatedError(*it, out.remoteSettingsSimulateError);
  }
  return out;
}

void WriteDefaults(const std::string& path) {
  std::error_code ec;
  const auto dir = std::filesystem::path(path).parent_path();
  // A bare file name has no parent directory to create. The error code keeps a failure from
  // throwing; the log tells the outcome of the write that follows.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  std::string reason;
  if (!WriteWholeFile(path, ServiceSettingsToJson(ServiceSettings{}), reason)) {
    Log::Warning(path + ": cannot write the default service settings (" + reason + ")");
  }
}

}  // namespace

std::map<std::string, PlacementSettings> ServiceSettings::DefaultPlacements() {
  std::map<std::string, PlacementSettings> all;
  for (const char* video : {"double_qtvk", "gold_qtvk", "level_win_qtvk", "shop_qtvk", "pass_qtvk",
                            "level_fail_qtvk", "gift_qtvk", "skin", "box_qtvk"}) {
    all[video] = {.seconds = kVideoSeconds};
  }
  for (const char* plaque : {"level_win", "level_fail", "game_win", "exit_game", "load_msg", "yuans"}) {
    all[plaque] = {.seconds = kFullScreenSeconds};
  }
  all["banner"] = {.kind = PlacementKind::Banner, .seconds = 0};
  return all;
}

std::string ServiceSettingsToJson(const ServiceSettings& settings) {
  // Made an object at once, because with no placements a plain json would be written as null,
  // which IsObject refuses on reading.
  json placements = json::object();
  for (const auto& [name, p] : settings.placements) {
    placements[name] = {{"ready", p.ready},
                        {"kind", KindName(p.kind)},
                        {"seconds", p.seconds},
                        {"fromLevel", p.fromLevel},
                        {"failsToStart", p.failsToStart}};
  }
  const json file = {
      {"channel", settings.channel},
      {"exitDialogSupported", settings.exitDialogSupported},
      {"placements", placements},
      {"remoteSettings",
       {{"delaySeconds", settings.remoteSettingsDelaySeconds},
        {"simulateError", settings.remoteSettingsSimulateError}}},
  };
  return file.dump(2) + "\n";
}

ServiceSettings LoadServiceSettings(const std::string& path) {
  const FileReadResult read = ReadRegularFile(path);
  if (read.status == FileReadStatus::Missing) {
    Log::Info(path + ": not found; writing the default service settings");
    WriteDefaults(path);
    return ServiceSettings{};
  }
  // Only the missing case writes. A file that cannot be read or parsed is left alone, so that
  // edits made by hand are not replaced by the defaults.
  if (read.status != FileReadStatus::Read) {
    Log::Warning(path + ": cannot be read (" + read.reason + "); using the default service settings");
    return ServiceSettings{};
  }
  json file;
  if (const auto failure = ParseJson(read.text, file)) {
    Log::Warning(path + ": not valid JSON (" + failure->Describe() +
                 "); using the default service settings");
    return ServiceSettings{};
  }
  return FromJson(file, path);
}

}  // namespace mb
