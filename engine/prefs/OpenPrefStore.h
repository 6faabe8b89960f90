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

/// `$XDG_DATA_HOME/magbead` when that is set to an absolute path, else
/// `$HOME/.local/share/magbead`, else `magbead-profile` in the working directory.
std::string DefaultProfileDir();
/// DefaultProfileDir from given variable values (null when unset).
std::string ProfileDirFromEnvironment(const char* xdgDataHome, const char* home);

/// `<profileDir>/prefs.sqlite`.
std::string PrefFilePath(const std::string& profileDir);

/// Opens `<profileDir>/prefs.sqlite`, creating the folder and the file when missing.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir);
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir, std::ostream& notices);

}  // namespace mb
