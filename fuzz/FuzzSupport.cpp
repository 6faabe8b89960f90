/*
 * Gives the fuzz targets a private temporary folder, file writes that abort if opening or writing
 * fails, and a muted log; folder and mute are set up on first call and kept until exit.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace mb::fuzz {
namespace {

void RemoveScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDir(), ignored);
}

}  // namespace

const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = "/tmp/magbead-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  // Registered after `dir` is made, so that it runs before `dir` is destroyed.
  static const bool removedAtExit = std::atexit(RemoveScratchDir) == 0;
  (void)removedAtExit;
  return dir;
}

void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  // Empty input skips the write, but opening with "wb" has already emptied the file.
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

void SilenceLog() {
  static Log::Capture quiet([](LogLevel, std::string_view) {});
}

}  // namespace mb::fuzz
