/*
 * Routes each log line either to a sink or to stderr and an optional file, each of those two with
 * its own minimum level. The four level methods go through Write, which reads one process-wide
 * state that the setters, detail scopes and captures change. File writes count bytes, and reaching
 * the limit closes the file and opens it again through OpenFile.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/FileText.h"

namespace mb {
namespace {

struct LogState {
  Log::Sink sink;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t fileBytes = 0;
  std::size_t rotateAtBytes = Log::kRotateAtBytes;
  LogLevel stderrLevel = LogLevel::Warning;
  LogLevel fileLevel = LogLevel::Info;
  int detailScopes = 0;
};

// Built on the first call, so code running during static initialization can log too.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Detail: return "";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

std::size_t SizeOf(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::size_t>(size);
}

/// Opens the state's path, moving a full file aside first (the one moved before goes).
bool OpenFile(LogState& s) {
  if (!NonRegularFileKind(s.path).empty()) return false;  // a named pipe would block the open
  // True appends and keeps earlier lines; false truncates, so the count restarts from an empty
  // file.
  const bool movedIfFull = MoveFullFileAside(s.path, s.rotateAtBytes);
  s.file = std::fopen(s.path.c_str(), movedIfFull ? "a" : "w");
  s.fileBytes = s.file ? SizeOf(s.path) : 0;
  return s.file != nullptr;
}

void WriteToFile(LogState& s, LogLevel level, std::string_view line) {
  const int written =
      std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  std::fflush(s.file);
  // fprintf returns a negative count on failure, which would turn into a huge size here.
  if (written > 0) s.fileBytes += static_cast<std::size_t>(written);
  if (s.fileBytes < s.rotateAtBytes) return;
  std::fclose(s.file);
  // Cleared first because OpenFile can return before assigning it; if reopening fails, file output
  // stops until the next SetFile.
  s.file = nullptr;
  OpenFile(s);
}

}  // namespace

void Log::Detail(std::string_view line) { Write(LogLevel::Detail, line); }
void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  // Lowered before the sink test, so a sink sees Detail as well; warnings and errors keep their
  // level.
  if (level == LogLevel::Info && s.detailScopes > 0) level = LogLevel::Detail;
  if (s.sink) {
    s.sink(level, line);
    return;
  }
  if (level >= s.stderrLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  }
  if (s.file && level >= s.fileLevel) WriteToFile(s, level, line);
}

bool Log::SetFile(const std::string& path, std::size_t rotateAtBytes) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  s.rotateAtBytes = rotateAtBytes;
  if (path.empty()) return true;
  return OpenFile(s);
}

std::string Log::OldFilePath(const std::string& path) { return mb::OldFilePath(path); }

void Log::SetFileLevel(LogLevel level) { State().fileLevel = level; }
void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
bool Log::ReachesStderr(LogLevel level) { return !State().sink && level >= State().stderrLevel; }

Log::DetailScope::DetailScope() { ++State().detailScopes; }
Log::DetailScope::~DetailScope() { --State().detailScopes; }

// Keeps the sink it displaces, so nested captures work if they end in reverse order.
Log::Capture::Capture(Sink sink) : previous_(std::move(State().sink)) {
  State().sink = std::move(sink);
}

Log::Capture::~Capture() { State().sink = std::move(previous_); }

}  // namespace mb
