#pragma once
// The player's options of our own, beyond the stored progress (color-blind symbols), kept
// in a small JSON file of the profile ("options.json") so that the progress keys stay as
// they are. A missing file means the defaults; a damaged one is read as the defaults with
// a warning in the log and written whole at the next change.

#include <string>

namespace mb {

struct PlayerOptions {
  bool colorBlindSymbols = false;
};

class PlayerOptionsFile {
 public:
  /// In memory only (tests, runs without a profile): nothing is read or written.
  PlayerOptionsFile() = default;
  /// Reads `path` now; writes it at every Set.
  explicit PlayerOptionsFile(std::string path);

  const PlayerOptions& Get() const { return options_; }
  /// Keeps the options and writes the file (a warning in the log when it cannot).
  void Set(const PlayerOptions& options);

  /// `<profileDir>/options.json`.
  static std::string PathIn(const std::string& profileDir);

 private:
  void Read();
  void Write() const;

  std::string path_;
  PlayerOptions options_;
};

}  // namespace mb
