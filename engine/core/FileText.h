#pragma once
// Reading a whole file that a player or designer hands us. Only regular files are opened: a
// named pipe or a device in place of a file would block the game in open() or read forever.

#include <cstddef>
#include <string>

namespace mb {

enum class FileReadStatus {
  Read,
  Missing,
  NotRegular,  ///< a folder, a named pipe, a device or a socket
  Unreadable,  ///< exists but cannot be opened or read (permissions, I/O)
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Missing;
  std::string text;    ///< the bytes, when Read
  std::string reason;  ///< what is wrong, in a few words, otherwise
};

FileReadResult ReadRegularFile(const std::string& path);

/// Writes `text` as the whole of `path`: into `<path>.new`, renamed over `path` once every byte
/// is on disk, so that a full disk or a stop halfway leaves the old file (or none), never a
/// cut one. False, with `reason` ("No space left on device"), when it could not; then
/// `<path>.new` is removed too.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& reason);

/// `<path>.1`: where MoveFullFileAside puts a full file.
std::string OldFilePath(const std::string& path);

/// When `path` holds `limit` bytes or more, renames it to OldFilePath(path), replacing the one
/// there, so that a file appended to for good keeps one old file beside it. False when a full
/// file could not be moved: the caller then starts it again, so that it stays bounded.
bool MoveFullFileAside(const std::string& path, std::size_t limit);

/// "a folder", "a named pipe"... when something other than a regular file is at `path`;
/// empty when a regular file is there or nothing at all.
std::string NonRegularFileKind(const std::string& path);

}  // namespace mb
