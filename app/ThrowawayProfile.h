#pragma once
// A fresh profile folder under the system's temporary folder, removed with everything in it
// when the object goes: for runs that must not change anyone's progress.

#include <optional>
#include <string>

namespace mb {

class ThrowawayProfile {
 public:
  /// A new, empty folder; nothing (with a sentence in `error`) when none can be made.
  static std::optional<ThrowawayProfile> Make(std::string& error);

  ThrowawayProfile(ThrowawayProfile&& other) noexcept;
  ThrowawayProfile& operator=(ThrowawayProfile&&) = delete;
  ThrowawayProfile(const ThrowawayProfile&) = delete;
  ThrowawayProfile& operator=(const ThrowawayProfile&) = delete;
  ~ThrowawayProfile();

  const std::string& GetDir() const { return dir_; }

 private:
  explicit ThrowawayProfile(std::string dir) : dir_(std::move(dir)) {}
  std::string dir_;
};

}  // namespace mb
