#pragma once
// One run of the game as the executable starts it: the checked content, the engine, the
// desktop services, the player's store in the profile and the built scene, owned together
// and destroyed in the right order. The headless run, the window and the screenshot
// command all start the game through it.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/RunOptions.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "src/game/Content.h"
#include "src/game/GameScene.h"
#include "src/game/PlayerOptions.h"
#include "src/services/desktop/DesktopServices.h"

namespace mb {

class GameSession {
 public:
  /// Called with the engine before the game is built: modules the game's components look
  /// for when they wake (the window's audio) go in here.
  using EngineSetup = std::function<void(Engine&)>;

  /// Loads and checks the content and builds the game; null (after writing why to `err`)
  /// when the content is refused.
  /// The game plays on `store` when one is given (a replay's progress), else on the
  /// profile's.
  static std::unique_ptr<GameSession> Start(const RunOptions& options, std::ostream& err,
                                            const EngineSetup& setup = {},
                                            std::unique_ptr<PrefStore> store = nullptr);

  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Engine& GetEngine() { return engine_; }
  GameWorld& GetWorld() { return *world_; }
  PrefStore& GetStore() { return *store_; }
  DesktopServices& GetDesktop() { return desktop_; }

  /// Records the run into `path` from the next frame on (see ReplayRecorder); `overlay`
  /// says that the desktop stand-ins' panels are built over the game. False, with a
  /// sentence on `err`, when the file cannot be written.
  bool StartRecording(const std::string& path, bool overlay, std::ostream& err);
  /// Ends the recording, if one runs, with the final state's fingerprint, printed on `out`.
  /// False when the file could not be written (said on `err`).
  bool FinishRecording(std::ostream& out, std::ostream& err);

 private:
  GameSession(const RunOptions& options, GameContent content, const EngineSetup& setup,
              std::unique_ptr<PrefStore> store);

  // Declared in this order so that the scene goes first, then the store and the services.
  GameContent content_;
  Engine engine_;
  DesktopServices desktop_;
  PrefStoreNotice storeNotice_ = PrefStoreNotice::None;  ///< before store_: opening sets it
  std::unique_ptr<PrefStore> store_;
  PlayerOptionsFile optionsFile_;
  PrefTable initialPrefs_;  ///< the progress before the game was built: where a replay starts
  std::unique_ptr<GameWorld> world_;
  RunOptions options_;
  std::unique_ptr<ReplayRecorder> recorder_;
};

}  // namespace mb
