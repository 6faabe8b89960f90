#pragma once
// Records a run of the game as it is played: every input event as it is queued and, once
// the frame's input is taken, the real seconds of the frame. It takes part in the frame
// loop after the game's input, whatever feeds that input (the window, the built-in player).

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/ReplayFile.h"
#include "engine/core/Engine.h"

namespace mb {

class GameWorld;
class PrefStore;

/// The stored progress with each value's type, as a replay starts from it.
PrefTable SnapshotPrefs(const PrefStore& store);

/// The identity of the content of `contentDir` (the bundled content when empty): a hash of
/// every file's name and text.
std::string ContentHash(const std::string& contentDir);

/// The version this game writes into its recordings and accepts in a replay.
std::string GameVersion();

class ReplayRecorder : public EngineSystem {
 public:
  /// Starts writing `path` and follows `world` from its next frame on; nothing, with a
  /// sentence in `error`, when the file cannot be written.
  static std::unique_ptr<ReplayRecorder> Start(const std::string& path, const ReplayStart& start,
                                               GameWorld& world, std::string& error);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void BeginFrame(Engine& engine) override;

  /// Ends the file with the fingerprint of the world's state now and stops following it;
  /// prints "recorded FILE (N frames): FINGERPRINT" on `out`, or why not on `err`.
  bool Finish(std::ostream& out, std::ostream& err);

 private:
  ReplayRecorder(ReplayWriter writer, GameWorld& world);
  void Detach();

  ReplayWriter writer_;
  GameWorld& world_;
  ReplayFrame frame_;
  bool attached_ = false;
};

}  // namespace mb
