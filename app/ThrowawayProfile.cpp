/*
 * Makes a uniquely named temporary folder and ties its life to one object. An empty dir_ marks an
 * object that owns no folder, and its destructor then removes nothing.
 */
#include "app/ThrowawayProfile.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace mb {

std::optional<ThrowawayProfile> ThrowawayProfile::Make(std::string& error) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "No temporary folder for a throwaway profile (" + ec.message() + "); name one with --profile DIR.";
    return std::nullopt;
  }
  std::string pattern = (temp / "magbead-profile-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so it needs a writable, null-terminated
  // copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    error = "Cannot make a throwaway profile in " + temp.string() + " (" + std::strerror(errno) +
            "); name one with --profile DIR.";
    return std::nullopt;
  }
  return ThrowawayProfile(name.data());
}

ThrowawayProfile::ThrowawayProfile(ThrowawayProfile&& other) noexcept : dir_(std::move(other.dir_)) {
  // A moved-from string is not guaranteed to be empty, and the folder must have one owner.
  other.dir_.clear();
}

ThrowawayProfile::~ThrowawayProfile() {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace mb
