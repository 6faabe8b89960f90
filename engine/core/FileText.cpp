#include "engine/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string NonRegularFileKind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "";
  return KindOf(info.st_mode);
}

FileReadResult ReadRegularFile(const std::string& path) {
  FileReadResult result;
  // O_NONBLOCK so that opening a named pipe returns at once; fstat then refuses it.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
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
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      result.status = FileReadStatus::Unreadable;
      result.reason = std::strerror(errno);
      result.text.clear();
      return result;
    }
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  result.status = FileReadStatus::Read;
  return result;
}

}  // namespace mb
