#pragma once
// Holds back what libraries print on the process's stderr while a device is probed (the
// display server's and the sound system's complaints when there is none), so that the game
// can say in one plain sentence what it means and keep the rest for its log.

#include <string>

namespace mb {

class StderrCapture {
 public:
  /// From here until Finish, what is written to stderr (file descriptor 2) goes to a
  /// temporary file. When no temporary file can be made, stderr is left as it is.
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  /// Gives stderr back and returns what was held back.
  std::string Finish();

 private:
  int savedStderr_ = -1;
  void* file_ = nullptr;  ///< the std::FILE* that holds the text
};

/// Writes each non-empty line of `text` to the log as an Info line after `prefix`.
void LogEachLine(const std::string& prefix, const std::string& text);

}  // namespace mb
