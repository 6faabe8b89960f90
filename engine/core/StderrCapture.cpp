/*
 * Points file descriptor 2 at a temporary file and later reads that file back as text. file_ is
 * set only while a capture runs, so a second Finish returns an empty string and the destructor can
 * call it regardless.
 */
#include "engine/core/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/core/Log.h"

namespace mb {

StderrCapture::StderrCapture() {
  std::FILE* file = std::tmpfile();
  if (!file) return;
  std::fflush(stderr);
  savedStderr_ = dup(STDERR_FILENO);
  if (savedStderr_ < 0 || dup2(fileno(file), STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) close(savedStderr_);
    savedStderr_ = -1;
    std::fclose(file);
    return;
  }
  file_ = file;
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
  if (!file_) return "";
  auto* file = static_cast<std::FILE*>(file_);
  file_ = nullptr;
  // Anything still buffered must reach the temporary file before descriptor 2 goes back to the
  // saved stderr.
  std::fflush(stderr);
  dup2(savedStderr_, STDERR_FILENO);
  close(savedStderr_);
  savedStderr_ = -1;
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

void LogEachLine(const std::string& prefix, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) Log::Info(prefix + line);
  }
}

}  // namespace mb
