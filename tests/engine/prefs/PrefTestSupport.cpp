/*
 * Gives each prefs test a throwaway folder, raw byte access to files, and a copy of the log it can
 * search afterwards. The file helpers raise no error when a file cannot be opened, so reading a
 * missing file gives the same empty string as reading an empty one. A test that must tell the two
 * apart asks for existence or lists the folder.
 */
#include "tests/engine/prefs/PrefTestSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mb::test {

TempDir::TempDir() {
  // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array,
  // not a pointer to a literal.
  char pattern[] = "/tmp/magbead-prefs-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a folder under /tmp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Removal needs write and search rights on the folder, so a test that took them away gets them
  // restored first. Both calls use an error code because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::List() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// `lines` is declared before `capture_`, so it exists before the first line can arrive and is
// destroyed only after the capture has ended. Each view is copied into a string that the recorder
// owns.
LogRecorder::LogRecorder()
    : capture_([this](LogLevel level, std::string_view line) {
        lines.emplace_back(level, std::string(line));
      }) {}

bool LogRecorder::Has(LogLevel level, const std::vector<std::string>& parts) const {
  for (const auto& [lineLevel, text] : lines) {
    if (lineLevel != level) continue;
    bool all = true;
    for (const std::string& part : parts) all = all && text.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

}  // namespace mb::test
