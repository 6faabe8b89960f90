#include "app/GameSession.h"

#include <iostream>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/prefs/OpenPrefStore.h"
#include "src/ui/ToastManager.h"
#include "src/ui/ToastTexts.h"

namespace mb {
namespace {

/// Where the store tells the player what opening it had to do: stderr, unless the log itself
/// writes its warnings there (a profile that cannot be written), which already says it.
std::ostream& StoreNotices() {
  static std::ostream silent(nullptr);
  return Log::ReachesStderr(LogLevel::Warning) ? silent : std::cerr;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Start(const RunOptions& options, std::ostream& err,
                                                const EngineSetup& setup, std::unique_ptr<PrefStore> store) {
  std::optional<GameContent> content = LoadCheckedContent(options.contentDir, err);
  if (!content) return nullptr;
  RescaleLevels(*content, options.beads);
  RouteLogToProfile(options.profileDir, options.verbose);
  return std::unique_ptr<GameSession>(new GameSession(options, std::move(*content), setup, std::move(store)));
}

GameSession::GameSession(const RunOptions& options, GameContent content,
                         const EngineSetup& setup, std::unique_ptr<PrefStore> store)
    : content_(std::move(content)),
      engine_(EngineSettings{.seed = options.seed}),
      desktop_(engine_, options.profileDir),
      store_(store ? std::move(store) : OpenPrefStore(options.profileDir, StoreNotices(), &storeNotice_)),
      optionsFile_(PlayerOptionsFile::PathIn(options.profileDir)),
      initialPrefs_(SnapshotPrefs(*store_)),
      options_(options) {
  if (setup) setup(engine_);
  const GameOptions game{.screen = Screen{options.width, options.height}, .playerOptions = &optionsFile_};
  world_ = BuildGame(engine_, content_, *store_, desktop_.GetServices(), game);
  // The player hears of a damaged or unwritable store in the game, not only on stderr.
  if (const char* text = toasts::StoreNoticeText(storeNotice_)) ShowToast(text);
}

GameSession::~GameSession() {
  recorder_.reset();  // it follows the world's input
  world_.reset();
}

bool GameSession::StartRecording(const std::string& path, bool overlay, std::ostream& err) {
  const ReplayStart start{.version = GameVersion(),
                          .contentHash = ContentHash(options_.contentDir),
                          .seed = options_.seed,
                          .width = options_.width,
                          .height = options_.height,
                          .overlay = overlay,
                          .prefs = initialPrefs_};
  std::string error;
  recorder_ = ReplayRecorder::Start(path, start, *world_, error);
  if (!recorder_) err << error << "\n";
  return recorder_ != nullptr;
}

bool GameSession::FinishRecording(std::ostream& out, std::ostream& err) {
  if (!recorder_) return true;
  const bool written = recorder_->Finish(out, err);
  recorder_.reset();
  return written;
}

}  // namespace mb
