#include "engine/core/Log.h"

#include <cstdio>

namespace mb {
namespace {

struct LogState {
  Log::Sink sink;
  std::FILE* file = nullptr;
  LogLevel stderrLevel = LogLevel::Warning;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = State();
  if (s.sink) {
    s.sink(level, line);
    return;
  }
  if (level >= s.stderrLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  }
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
  }
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

Log::Capture::Capture(Sink sink) : previous_(std::move(State().sink)) {
  State().sink = std::move(sink);
}

Log::Capture::~Capture() { State().sink = std::move(previous_); }

}  // namespace mb
