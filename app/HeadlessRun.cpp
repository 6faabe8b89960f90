#include <iostream>
#include <optional>

#include "app/GameSetup.h"
#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/OpenPrefStore.h"
#include "src/game/GameScene.h"
#include "src/services/desktop/DesktopServices.h"

namespace mb {

int RunHeadless(const RunOptions& options) {
  std::optional<GameContent> content = LoadCheckedContent(options.contentDir, std::cerr);
  if (!content) return 1;
  RouteLogToProfile(options.profileDir);
  // Declared in this order so that the scene goes first, then the store and the services.
  Engine engine(EngineSettings{.seed = options.seed});
  DesktopServices desktop(engine, options.profileDir);
  std::unique_ptr<PrefStore> store = OpenPrefStore(options.profileDir);
  {
    const GameOptions game{.screen = Screen{options.width, options.height}};
    auto world = BuildGame(engine, *content, *store, desktop.GetServices(), game);
    engine.RunFrames(options.frames);
  }
  Log::Info("headless run finished after " + std::to_string(options.frames) + " frames");
  return 0;
}

}  // namespace mb
