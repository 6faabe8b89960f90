#pragma once
// The debug log: plain-text lines to stderr and, when set, to a file. Tests can capture
// lines through a sink instead.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mb {

/// Detail: the lines that come with every bead (its sound and haptics on the way home); they
/// reach a sink like any other line but stay out of the file unless asked for.
enum class LogLevel { Detail, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Where a log file is rotated unless told otherwise: a session of play stays well below it.
  static constexpr std::size_t kRotateAtBytes = 1024 * 1024;

  static void Detail(std::string_view line);
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  /// Also append every line at or above the file level to `path` (empty path stops it).
  /// Once the file holds `rotateAtBytes` or more (at this call or while lines are written),
  /// it becomes `<path>.1`, replacing the one before, and a fresh file is started: one old
  /// file is kept. Returns false when the file cannot be opened.
  static bool SetFile(const std::string& path, std::size_t rotateAtBytes = kRotateAtBytes);
  /// `<path>.1`: the file the log was rotated into.
  static std::string OldFilePath(const std::string& path);
  /// Lines at or above `level` go to the file (default: Info, so detail lines stay out).
  static void SetFileLevel(LogLevel level);
  /// Lines at or above `level` go to stderr (default: Warning, so a headless run stays quiet).
  static void SetStderrLevel(LogLevel level);
  /// Whether a line at `level` is printed on stderr now (no capture, at or above its level).
  static bool ReachesStderr(LogLevel level);

  /// While one is alive, Info lines are written as Detail lines: around the code that runs
  /// for every bead, so that the lines it writes (some of them shared with other moments,
  /// such as a sound's) count as per-bead lines there.
  class DetailScope {
   public:
    DetailScope();
    ~DetailScope();
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;
  };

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
