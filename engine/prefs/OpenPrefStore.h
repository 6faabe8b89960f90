#pragma once
// Where the player's progress lives and how the game opens it. Opening never fails: a file
// that is not a store is moved aside and replaced by an empty one, and a profile that cannot
// be written gives a store in memory, so the game always runs. Each such event is written to
// the log and, as one plain sentence, to the notices stream (stderr by default).

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace mb {

/// The profile folder of the application called `name` (the folder's name, say "mygame"):
/// `$XDG_DATA_HOME/<name>` when that is set to an absolute path, else
/// `$HOME/.local/share/<name>`, else `<name>-profile` in the working directory.
std::string DefaultProfileDir(const std::string& name);
/// DefaultProfileDir from given variable values (null when unset).
std::string ProfileDirFromEnvironment(const char* xdgDataHome, const char* home, const std::string& name);

/// `<profileDir>/prefs.sqlite`.
std::string PrefFilePath(const std::string& profileDir);

/// What opening the store had to do that the player should hear about.
enum class PrefStoreNotice {
  None,
  SetAside,  ///< the file was damaged: moved aside, a new store made (rows carried over when readable)
  NotSaved,  ///< the file cannot be written (or is locked): changes last this session only
};

/// Opens `<profileDir>/prefs.sqlite`, creating the folder and the file when missing.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir);
/// Same; `notice`, when given, learns whether the player should be told something.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir, std::ostream& notices,
                                         PrefStoreNotice* notice = nullptr);

}  // namespace mb
