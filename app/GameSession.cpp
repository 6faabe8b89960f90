#include "app/GameSession.h"

#include <iostream>

#include "app/GameSetup.h"
#include "engine/prefs/OpenPrefStore.h"
#include "src/ui/ToastManager.h"
#include "src/ui/ToastTexts.h"

namespace mb {

std::unique_ptr<GameSession> GameSession::Start(const RunOptions& options, std::ostream& err,
                                                const EngineSetup& setup) {
  std::optional<GameContent> content = LoadCheckedContent(options.contentDir, err);
  if (!content) return nullptr;
  RouteLogToProfile(options.profileDir, options.verbose);
  return std::unique_ptr<GameSession>(new GameSession(options, std::move(*content), setup));
}

GameSession::GameSession(const RunOptions& options, GameContent content,
                         const EngineSetup& setup)
    : content_(std::move(content)),
      engine_(EngineSettings{.seed = options.seed}),
      desktop_(engine_, options.profileDir),
      store_(OpenPrefStore(options.profileDir, std::cerr, &storeNotice_)) {
  if (setup) setup(engine_);
  const GameOptions game{.screen = Screen{options.width, options.height}};
  world_ = BuildGame(engine_, content_, *store_, desktop_.GetServices(), game);
  // The player hears of a damaged or unwritable store in the game, not only on stderr.
  if (const char* text = toasts::StoreNoticeText(storeNotice_)) ShowToast(text);
}

GameSession::~GameSession() { world_.reset(); }

}  // namespace mb
