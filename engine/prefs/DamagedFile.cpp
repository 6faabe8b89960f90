/*
 * Moves an unusable file out of the way by renaming it, so its content survives under a free name
 * stamped with local time. The name is picked first, then the main file moves, and its SQLite side
 * files follow only if that worked.
 */
#include "engine/prefs/DamagedFile.h"

#include <filesystem>
#include <system_error>

namespace mb {
namespace {

// symlink_status does not follow links, so a dangling link also counts as a taken name.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

std::string Timestamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string DamagedFileName(const std::string& path, std::time_t when) {
  const std::string base = path + ".damaged-" + Timestamp(when);
  std::string name = base;
  // Each try starts from base again, so base-2 is followed by base-3, not base-2-3.
  for (int counter = 2; Exists(name); ++counter) name = base + "-" + std::to_string(counter);
  return name;
}

MoveAsideResult MoveDamagedFileAside(const std::string& path, std::time_t when) {
  MoveAsideResult result;
  result.newPath = DamagedFileName(path, when);
  std::error_code error;
  std::filesystem::rename(path, result.newPath, error);
  if (error) {
    result.error = error.message();
    result.newPath.clear();
    return result;
  }
  result.moved = true;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    // Best effort: SQLite discards a leftover journal when it creates the new file.
    if (Exists(path + suffix)) std::filesystem::rename(path + suffix, result.newPath + suffix, error);
  }
  return result;
}

}  // namespace mb
