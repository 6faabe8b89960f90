/*
 * Finds the profile folder and turns each outcome of opening its preference file into a store the
 * game can use. A read-write open comes first. A file that is not a store has its readable rows
 * salvaged, is moved aside and is replaced by a new file that receives those rows. When writing is
 * impossible, the game gets a memory store seeded with whatever could be read, and the notice
 * tells the caller which of these happened.
 */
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

// What the file holds, read without writing; without waiting again for a lock that already
// held out the read-write open.
PrefFileOpenResult ReadStored(const std::string& path, PrefFileStatus failure) {
  if (failure != PrefFileStatus::Locked) {
    PrefFileOpenResult readable = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadOnly);
    if (readable.status != PrefFileStatus::Locked) return readable;
  }
  // A snapshot takes no locks, so it can read while another program holds the file, but it also
  // ignores any journal and sees only what the main file contains.
  return SqlitePrefStore::Open(path, SqlitePrefStore::Mode::Snapshot);
}

// The store could not be opened for writing. Whatever can still be read is kept (or
// `salvaged`, the rows of a damaged file already moved aside), so the player plays on from
// their progress.
std::unique_ptr<PrefStore> FallBackToMemory(const std::string& path, PrefFileStatus failure,
                                            const std::string& reason, std::ostream& notices,
                                            const PrefTable& salvaged = {}) {
  PrefFileOpenResult readable = ReadStored(path, failure);
  // Only the wording depends on this; the table itself is chosen below, and both must agree on
  // what counts as kept progress.
  const bool seeded = readable.status == PrefFileStatus::Opened || !salvaged.empty();
  if (failure == PrefFileStatus::Locked) {
    Notify("The preference file " + path + " is locked by another program (" + reason +
               "), so the game " +
               (seeded ? "plays on with the progress stored there, but "
                       : "cannot read it either and starts with empty progress, and ") +
               "changes will not be saved this session.",
           notices);
  } else {
    Notify("Cannot write the preference file " + path + " (" + reason + "), so progress " +
               (seeded ? "stored there is used but changes " : "") +
               "will not be saved this session.",
           notices);
  }
  // Rows read from the file at path win; salvaged is used only when that read fails, and its empty
  // default then means a session without progress.
  if (readable.status == PrefFileStatus::Opened) {
    return std::make_unique<MemoryPrefStore>(readable.store->Table());
  }
  return std::make_unique<MemoryPrefStore>(salvaged);
}

// The result is appended straight after the new file name, so it brings its own leading space or
// semicolon: 0 gives the empty-progress ending, 1 gives "the 1 value" and 3 gives "the 3 values".
std::string CarriedOver(std::size_t count) {
  if (count == 0) return " and the game starts with empty progress.";
  return "; the " + std::to_string(count) + (count == 1 ? " value" : " values") +
         " that could still be read from it were carried over into a new store.";
}

}  // namespace

std::string ProfileDirFromEnvironment(const char* xdgDataHome, const char* home, const std::string& name) {
  // A relative value such as "data" is skipped and HOME is tried next. Testing the first character
  // also rules out an empty string.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + name;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + name;
  return name + "-profile";
}

std::string DefaultProfileDir(const std::string& name) {
  return ProfileDirFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), name);
}

std::string PrefFilePath(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "prefs.sqlite").string();
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir) {
  return OpenPrefStore(profileDir, std::cerr);
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir, std::ostream& notices,
                                         PrefStoreNotice* notice) {
  // Stands in when the caller passes no notice, so the code below can assign told without null
  // checks.
  PrefStoreNotice ignored = PrefStoreNotice::None;
  PrefStoreNotice& told = notice ? *notice : ignored;
  told = PrefStoreNotice::None;
  const std::string path = PrefFilePath(profileDir);
  std::error_code error;
  std::filesystem::create_directories(profileDir, error);
  // The error code is tested, not the return value, because create_directories also returns false
  // when the folder already exists.
  if (error) {
    told = PrefStoreNotice::NotSaved;
    return FallBackToMemory(path, PrefFileStatus::CannotOpen,
                            "its folder cannot be made: " + error.message(), notices);
  }

  PrefFileOpenResult opened = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadWrite);
  PrefTable salvaged;
  if (opened.status == PrefFileStatus::NotAStore) {
    // Salvage has to run before the move, while path still names the damaged file. Its rows serve
    // both the new store and the memory fallback.
    salvaged = SqlitePrefStore::Salvage(path);
    MoveAsideResult moved = MoveDamagedFileAside(path, std::time(nullptr));
    if (!moved.moved) {
      told = PrefStoreNotice::NotSaved;
      return FallBackToMemory(path, opened.status,
                              "it is not a usable store (" + opened.reason +
                                  ") and could not be moved aside: " + moved.error,
                              notices, salvaged);
    }
    Notify("The preference file " + path + " was damaged or not a preference store (" +
               opened.reason + "), so it was moved to " + moved.newPath +
               CarriedOver(salvaged.size()),
           notices);
    told = PrefStoreNotice::SetAside;
    // The move has freed path, so this open can create a new store there. The salvaged rows are
    // written in only if there are some.
    opened = SqlitePrefStore::Open(path, SqlitePrefStore::Mode::ReadWrite);
    if (opened.status == PrefFileStatus::Opened && !salvaged.empty() &&
        !opened.store->SetAll(salvaged)) {
      Log::Warning("The values carried over into " + path + " could not all be saved; they last "
                   "for this session.");
    }
  }
  // Reached by a first open that failed for another reason, such as a lock, with salvaged still
  // empty, and by a failed second open, where NotSaved replaces SetAside.
  if (opened.status != PrefFileStatus::Opened) {
    told = PrefStoreNotice::NotSaved;
    return FallBackToMemory(path, opened.status, opened.reason, notices, salvaged);
  }
  Log::Info("Preferences: " + std::to_string(opened.store->Table().size()) + " keys in " + path +
            ".");
  // The explicit move is needed because store is a member of opened, which a return statement does
  // not move from by itself.
  return std::move(opened.store);
}

}  // namespace mb
