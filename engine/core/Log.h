#pragma once
// The debug log: plain-text lines to stderr and, when set, to a file. Tests can capture
// lines through a sink instead.

#include <functional>
#include <string>
#include <string_view>

namespace mb {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  /// Also append every line to `path` (empty path stops it). Returns false when the file
  /// cannot be opened.
  static bool SetFile(const std::string& path);
  /// Lines at or above `level` go to stderr (default: Warning, so a headless run stays quiet).
  static void SetStderrLevel(LogLevel level);
  /// Replaces stderr and the file with `sink` until the returned guard's scope ends.
  class Capture {
   public:
    explicit Capture(Sink sink);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

   private:
    Sink previous_;
  };
};

}  // namespace mb
