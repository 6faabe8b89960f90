#pragma once
// Shared by the prefs tests: a fresh folder under /tmp per test, file helpers, and a log
// recorder.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace mb::test {

/// A new empty folder under /tmp, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  /// Names of the entries in the folder, sorted.
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

/// Every log line written while it lives.
class LogRecorder {
 public:
  LogRecorder();
  std::vector<std::pair<LogLevel, std::string>> lines;
  /// True when some line at `level` contains all of `parts`.
  bool Has(LogLevel level, const std::vector<std::string>& parts) const;

 private:
  Log::Capture capture_;
};

}  // namespace mb::test
