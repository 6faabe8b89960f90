/*
 * Loads the player's options once, at construction, and writes them back at each Set when there is
 * a path. Trouble with the file is logged and never stops the game: reading falls back to the
 * defaults, and a failed write leaves the new options in memory.
 */
#include "src/game/PlayerOptions.h"

#include <filesystem>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/json/ParseJson.h"

namespace mb {
namespace {

constexpr const char* kColorBlindSymbols = "colorBlindSymbols";

}  // namespace

PlayerOptionsFile::PlayerOptionsFile(std::string path) : path_(std::move(path)) { Read(); }

std::string PlayerOptionsFile::PathIn(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "options.json").string();
}

void PlayerOptionsFile::Read() {
  const FileReadResult read = ReadRegularFile(path_);
  if (read.status == FileReadStatus::Missing) return;  // never written: the defaults
  if (read.status != FileReadStatus::Read) {
    Log::Warning(path_ + ": " + read.reason + "; the options start from their defaults");
    return;
  }
  nlohmann::json json;
  if (const auto failure = ParseJson(read.text, json)) {
    Log::Warning(path_ + ": " + failure->Describe() + "; the options start from their defaults");
    return;
  }
  // An object without the key keeps the default silently, as a file may lack an option; a root
  // that is no object, or a value that is no boolean, is warned about below.
  const auto symbols = json.is_object() ? json.find(kColorBlindSymbols) : json.end();
  if (json.is_object() && symbols != json.end() && symbols->is_boolean()) {
    options_.colorBlindSymbols = symbols->get<bool>();
  } else if (!json.is_object() || symbols != json.end()) {
    Log::Warning(path_ + ": \"" + kColorBlindSymbols + "\" is not true or false; it starts off");
  }
}

void PlayerOptionsFile::Set(const PlayerOptions& options) {
  options_ = options;
  if (!path_.empty()) Write();
}

// The file is replaced as a whole, so keys other than those listed here are lost at the next Set.
void PlayerOptionsFile::Write() const {
  const nlohmann::json json = {{kColorBlindSymbols, options_.colorBlindSymbols}};
  std::string reason;
  if (!WriteWholeFile(path_, json.dump(2) + "\n", reason)) {
    Log::Warning("cannot write the options to " + path_ + " (" + reason + "); they last for this session");
  }
}

}  // namespace mb
