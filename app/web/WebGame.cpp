/*
 * Builds the game for a browser page and wires its parts together. Start opens the canvas, then
 * makes the events, session, sound, overlay, renderer and frame loop in that order, because later
 * parts are handed references to earlier ones; a failed canvas, session or renderer ends it with
 * null. The built-in player is added later, as one more source of the session's input.
 */
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <iostream>

#include "app/DesktopOverlay.h"
#include "engine/core/Log.h"
#include "src/services/desktop/DesktopHost.h"
#include "src/ui/SynthClips.h"

namespace mb {
namespace {

// The page's script learns of the first picture (load time) from here.
EM_JS(void, mb_mark_first_frame, (), {
  if (!Module.firstFrameAt) Module.firstFrameAt = performance.now();
});

RunOptions PageOptions(const BrowserCanvas& canvas) {
  RunOptions options;
  // The log and the services' files live in the page's memory; progress does not (the
  // store is the browser's storage, its items named after the folder: "magbead:<key>").
  options.profileDir = "/magbead";
  options.width = canvas.GetDrawableWidth();
  options.height = canvas.GetDrawableHeight();
  return options;
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Start() {
  std::unique_ptr<WebGame> game(new WebGame());
  std::string error;
  game->canvas_ = BrowserCanvas::Open("#canvas", error);
  if (!game->canvas_) {
    std::cerr << error << "\n";
    return nullptr;
  }
  game->events_ = std::make_unique<BrowserEvents>(*game->canvas_);
  // The callback may use only the sound members: session_ is still null until this call returns.
  // It holds the local pointer by reference, so it must not be kept beyond this function.
  game->session_ = GameSession::Start(PageOptions(*game->canvas_), std::cerr,
                                      [&game](Engine& engine) { game->StartSound(); game->sound_.Install(engine); });
  if (!game->session_) return nullptr;
  Log::Info("drawing with " + game->canvas_->GetDescription());
  GameSession& session = *game->session_;
  DesktopHost& host = session.GetDesktop().GetHost();
  game->sound_.SetMuted(host.IsGameSoundMuted());
  // Captures the bare object pointer, since the local unique_ptr is gone once Start returns while
  // the object stays where it is.
  host.SetGameSoundMuteListener([g = game.get()](bool muted) { g->sound_.SetMuted(muted); });
  DesktopOverlay::Build(session.GetEngine().GetScene(), host, session.GetDesktop().GetRatePrompt());
  RendererSettings settings;
  settings.font.path = kBakedGlyphsPath;
  game->renderer_ = std::make_unique<Renderer>(settings);
  if (!game->renderer_->Init(game->canvas_->GetShaderVersionLine(), error)) {
    std::cerr << "The renderer could not start: " << error << "\n";
    return nullptr;
  }
  game->renderer_->SetLibraries(&session.GetWorld().models, &session.GetWorld().icons);
  game->loop_ = std::make_unique<BrowserLoop>(session.GetEngine(), *game->canvas_, *game->events_,
                                              *game->renderer_);
  game->loop_->SetAfterFrame([](long frame) {
    if (frame == 1) mb_mark_first_frame();
  });
  return game;
}

void WebGame::StartSound() {
  AddGameClips(mixer_);
  output_ = std::make_unique<BrowserAudioOutput>(mixer_);
  sound_.SetLock(output_.get());
}

void WebGame::StartAutoplay(int levels) {
  // The input refers to the old session, so it has to let go before autoplay_ is replaced and the
  // old one destroyed. A second call thus starts a new run in place of the first.
  if (autoplay_) session_->GetWorld().input.RemoveSource(*autoplay_);
  GameWorld& world = session_->GetWorld();
  player_ = std::make_unique<Autoplayer>(world);
  autoplay_ = std::make_unique<AutoplaySession>(world, *player_, SessionSettings{.levels = levels});
  world.input.AddSource(*autoplay_);
}

int WebGame::GetAutoplayState() const {
  // The null check comes first because autoplay_ is empty until StartAutoplay is called.
  if (!autoplay_ || !autoplay_->IsOver()) return 0;
  return autoplay_->Succeeded() ? 1 : 2;
}

}  // namespace mb
