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
#include "engine/core/Engine.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "src/game/Content.h"
#include "src/game/GameScene.h"
#include "src/services/desktop/DesktopServices.h"

namespace mb {

class GameSession {
 public:
  /// Called with the engine before the game is built: modules the game's components look
  /// for when they wake (the window's audio) go in here.
  using EngineSetup = std::function<void(Engine&)>;

  /// Loads and checks the content and builds the game; null (after writing why to `err`)
  /// when the content is refused.
  static std::unique_ptr<GameSession> Start(const RunOptions& options, std::ostream& err,
                                            const EngineSetup& setup = {});

  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Engine& GetEngine() { return engine_; }
  GameWorld& GetWorld() { return *world_; }
  PrefStore& GetStore() { return *store_; }
  DesktopServices& GetDesktop() { return desktop_; }

 private:
  GameSession(const RunOptions& options, GameContent content, const EngineSetup& setup);

  // Declared in this order so that the scene goes first, then the store and the services.
  GameContent content_;
  Engine engine_;
  DesktopServices desktop_;
  PrefStoreNotice storeNotice_ = PrefStoreNotice::None;  ///< before store_: opening sets it
  std::unique_ptr<PrefStore> store_;
  std::unique_ptr<GameWorld> world_;
};

}  // namespace mb
