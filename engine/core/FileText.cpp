/*
 * Reads and replaces whole files through POSIX descriptors, and renames files that have grown to a
 * limit. ReadRegularFile checks the type on the descriptor it has already opened, so the file
 * checked is the file read. WriteWholeFile fills a sibling file and gives it the final name only
 * after the write, fsync and close have all succeeded. I/O failures come back as return values,
 * not exceptions.
 */
#include "engine/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace mb {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotRegularReason(const std::string& kind) {
  return "it is " + kind + ", not a regular file";
}

// Closes the descriptor however the reading ends.
struct Descriptor {
  int fd;
  // A negative fd means there is nothing to close: the open failed, or WriteWholeFile has already
  // closed it.
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string NonRegularFileKind(const std::string& path) {
  struct stat info {};
  // A failed stat also gives an empty string, so an empty result does not prove that a file
  // exists.
  if (::stat(path.c_str(), &info) != 0) return "";
  return KindOf(info.st_mode);
}

FileReadResult ReadRegularFile(const std::string& path) {
  FileReadResult result;
  // O_NONBLOCK so that opening a named pipe returns at once; fstat then refuses it.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    // Only ENOENT counts as missing; a path that runs through a plain file, for example, fails
    // with ENOTDIR and is Unreadable.
    result.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileReadStatus::NotRegular;
    result.reason = NotRegularReason(KindOf(info.st_mode));
    return result;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
    if (count == 0) break;
    // A signal interrupted the call before any byte arrived, so reading again loses nothing.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      result.status = FileReadStatus::Unreadable;
      result.reason = std::strerror(errno);
      // Drops the part already read, so a failed read never hands over a cut text.
      result.text.clear();
      return result;
    }
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  result.status = FileReadStatus::Read;
  return result;
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& reason) {
  const std::string temporary = path + ".new";
  bool written = false;
  {
    Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
      reason = std::strerror(errno);
      return false;
    }
    // Cleared so that a write returning 0, which sets no error, is reported below as cut short and
    // not with a stale error.
    errno = 0;
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(out.fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // A write may take fewer bytes than asked; the next one continues from here.
      done += static_cast<std::size_t>(n);
    }
    written = done == text.size() && ::fsync(out.fd) == 0;
    if (!written) reason = errno != 0 ? std::strerror(errno) : "the file was cut short";
    // Close can report a late write error. If the write had already failed, its earlier reason is
    // kept.
    if (::close(out.fd) != 0 && written) {
      written = false;
      reason = std::strerror(errno);
    }
    // Stops the destructor from closing the same number again, which another thread could have
    // been given by then.
    out.fd = -1;
  }
  // Both names are in the same folder, so the rename replaces the old file in one step.
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    reason = std::strerror(errno);
  }
  if (!written) ::unlink(temporary.c_str());
  return written;
}

std::string OldFilePath(const std::string& path) { return path + ".1"; }

bool MoveFullFileAside(const std::string& path, std::size_t limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A file that is absent or cannot be measured counts as nothing to move. With a limit of 100, 99
  // bytes stay and 100 are moved.
  if (ec || size < limit) return true;
  std::filesystem::rename(path, OldFilePath(path), ec);
  return !ec;
}

}  // namespace mb
