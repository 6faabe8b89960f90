#pragma once
// Moving a preference file that is not a usable store out of the way, so the game can start
// afresh without destroying what the player (or a support person) may still want to look at.

#include <ctime>
#include <string>

namespace mb {

/// `<path>.damaged-YYYYMMDD-HHMMSS` (local time of `when`), with "-2", "-3"... appended
/// until no file of that name exists.
std::string DamagedFileName(const std::string& path, std::time_t when);

struct MoveAsideResult {
  bool moved = false;
  std::string newPath;  ///< where the file is now, when moved
  std::string error;    ///< why not, otherwise
};

/// Renames the file at `path` to DamagedFileName(path, when); a journal beside it (SQLite's
/// "-journal", "-wal", "-shm") follows under the same new name so the two stay a pair.
MoveAsideResult MoveDamagedFileAside(const std::string& path, std::time_t when);

}  // namespace mb
