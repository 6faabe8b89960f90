#pragma once
// The game in the page: the session (content, store, services, scene) drawn on the canvas,
// played by touch, with its sound from Web Audio, and the hooks the page's script reads
// (WebHooks.cpp). One per page, made by main.

#include <memory>
#include <optional>

#include "app/GameSession.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/web/BrowserAudioOutput.h"
#include "engine/render/Renderer.h"
#include "engine/render/web/BrowserCanvas.h"
#include "engine/render/web/BrowserEvents.h"
#include "engine/render/web/BrowserLoop.h"

namespace mb {

/// The glyph atlas baked by the native build, packed beside the page's program.
inline constexpr const char* kBakedGlyphsPath = "/glyphs.atlas";

class WebGame {
 public:
  /// Null after writing why to stderr (the page shows it) when the game cannot start here.
  static std::unique_ptr<WebGame> Start();

  GameSession& GetSession() { return *session_; }
  BrowserLoop& GetLoop() { return *loop_; }

  /// Lets the built-in player play `levels` levels from where the game stands.
  void StartAutoplay(int levels);
  /// 0 while it plays (or never started), 1 when it cleared every level, 2 when it failed.
  int GetAutoplayState() const;
  std::string GetAutoplayFailure() const { return autoplay_ ? autoplay_->GetFailure() : ""; }

 private:
  WebGame() = default;
  void StartSound();

  std::unique_ptr<BrowserCanvas> canvas_;
  std::unique_ptr<BrowserEvents> events_;
  // The sound outlives the session's engine, whose sources play into it.
  AudioMixer mixer_;
  AudioSystem sound_{mixer_};
  std::unique_ptr<BrowserAudioOutput> output_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<BrowserLoop> loop_;
  std::unique_ptr<Autoplayer> player_;
  std::unique_ptr<AutoplaySession> autoplay_;
};

}  // namespace mb
