/*
 * Creates the directory on construction and deletes it with all its contents on destruction, so
 * each test starts with no files from another. The helpers in between take a file name relative to
 * the directory.
 */
#pragma once
// A fresh profile directory under /tmp for one test, removed when the test ends.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mb::testing {

class ProfileDir {
 public:
  ProfileDir() {
    // mkdtemp overwrites the six X in place, so the pattern must be a writable string. If it
    // fails, path_ stays empty.
    std::string pattern = "/tmp/magbead-services-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ProfileDir() {
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same directory a second time, while the other object still uses it.
  ProfileDir(const ProfileDir&) = delete;
  ProfileDir& operator=(const ProfileDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& text) const {
    // Replaces the whole content of an existing file.
    std::ofstream(File(name)) << text;
  }
  std::string Read(const std::string& name) const {
    // A file that cannot be opened gives an empty string, so callers can check for a written file
    // with empty().
    std::ifstream in(File(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> ReadLines(const std::string& name) const {
    std::ifstream in(File(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string path_;
};

}  // namespace mb::testing
