#include "engine/prefs/OpenPrefStore.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace mb {
namespace {

// The player sees it on stderr even when the log goes to a file.
void Notify(const std::string& sentence, std::ostream& notices) {
  Log::Warning(sentence);
  notices << sentence << '\n';
}

std::unique_ptr<PrefStore> FallBackToMemory(const std::string& path, const std::string& reason,
                                            std::ostream& notices) {
  // Whatever can still be read is kept, so the player plays on from their progress.
  PrefFileOpenResult readable = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadOnly);
  const bool seeded = readable.status == PrefFileStatus::Opened;
  Notify("Cannot write the preference file " + path + " (" + reason + "), so progress " +
             (seeded ? "stored there is used but changes " : "") +
             "will not be saved this session.",
         notices);
  if (!seeded) return std::make_unique<MemoryPrefStore>();
  return std::make_unique<MemoryPrefStore>(readable.store->Table());
}

}  // namespace

std::string ProfileDirFromEnvironment(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/magbead";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/magbead";
  return "magbead-profile";
}

std::string DefaultProfileDir() {
  return ProfileDirFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string PrefFilePath(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "prefs.sqlite").string();
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir) {
  return OpenPrefStore(profileDir, std::cerr);
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir, std::ostream& notices) {
  const std::string path = PrefFilePath(profileDir);
  std::error_code error;
  std::filesystem::create_directories(profileDir, error);
  if (error) return FallBackToMemory(path, "its folder cannot be made: " + error.message(), notices);

  PrefFileOpenResult opened = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadWrite);
  if (opened.status == PrefFileStatus::NotAStore) {
    MoveAsideResult moved = MoveDamagedFileAside(path, std::time(nullptr));
    if (!moved.moved) {
      return FallBackToMemory(path, "it is not a usable store (" + opened.reason +
                                        ") and could not be moved aside: " + moved.error,
                              notices);
    }
    Notify("The preference file " + path + " was damaged or not a preference store (" +
               opened.reason + "), so it was moved to " + moved.newPath +
               " and the game starts with empty progress.",
           notices);
    opened = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadWrite);
  }
  if (opened.status != PrefFileStatus::Opened) return FallBackToMemory(path, opened.reason, notices);
  Log::Info("Preferences: " + std::to_string(opened.store->Table().size()) + " keys in " + path +
            ".");
  return std::move(opened.store);
}

}  // namespace mb
