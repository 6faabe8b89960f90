#pragma once
// A recording of one run of the game: what it started from (version, content, seed, screen,
// the stored progress) and, frame by frame, the real seconds the frame ran and the input
// events queued for it. Text, one line per frame, ending with the fingerprint of the final
// state and a line that holds the frame count and a checksum of everything before it, so
// that a file cut short or changed by hand is refused instead of replayed wrong.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/prefs/PrefTable.h"

namespace mb {

struct ReplayStart {
  std::string version;
  std::string contentHash;   ///< ContentHash() of the content played
  std::uint64_t seed = 1;
  int width = 540;
  int height = 1170;
  bool overlay = false;      ///< the desktop stand-ins drew their panels over the game (the window)
  PrefTable prefs;           ///< the stored progress before the game was built
};

struct ReplayFrame {
  double seconds = 0;
  std::vector<InputEvent> events;
};

struct Replay {
  ReplayStart start;
  std::vector<ReplayFrame> frames;
  std::string fingerprint;   ///< of the recorded run's final state
};

/// Writes a recording as the run goes: the start at once, a line per frame, and the closing
/// lines at Finish. A run that stops without Finish leaves a file that reads as cut short.
class ReplayWriter {
 public:
  /// Nothing, with a sentence in `error`, when `path` cannot be written.
  static std::optional<ReplayWriter> Open(const std::string& path, const ReplayStart& start, std::string& error);

  void AddFrame(const ReplayFrame& frame);
  /// False, with a sentence in `error`, when the file could not be written in full.
  bool Finish(const std::string& fingerprint, std::string& error);
  long GetFrameCount() const { return frames_; }
  const std::string& GetPath() const { return path_; }

 private:
  ReplayWriter(std::string path, std::ofstream out) : path_(std::move(path)), out_(std::move(out)) {}
  void Line(const std::string& text);

  std::string path_;
  std::ofstream out_;
  std::uint64_t checksum_ = 1469598103934665603ull;
  long frames_ = 0;
};

/// The whole recording as its file holds it.
std::string ReplayText(const Replay& replay);
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error);

/// Reads a recording; nothing, with a sentence naming the file and what is wrong with it in
/// `error`, when it is not a whole, unchanged recording.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);
/// The same from the file's text; `name` names it in the error.
std::optional<Replay> ParseReplay(const std::string& text, const std::string& name, std::string& error);

/// FNV-1a over the bytes: the checksum of a recording and the hash of a fingerprint.
std::uint64_t HashBytes(const std::string& bytes, std::uint64_t hash = 1469598103934665603ull);
/// 16 lowercase hex digits.
std::string HexOf(std::uint64_t value);

}  // namespace mb
