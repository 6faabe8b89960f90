/*
 * Runs a session for a set number of frames, then draws its scene offscreen and writes the picture
 * to a file. An optional player supplies input during those frames. PanelOpener is one such
 * player: a small state machine that presses the skins button in one poll and releases it in a
 * later one.
 */
#include "app/ScreenshotCommand.h"

#include <iostream>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/UiQuery.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

class PanelOpener : public InputSource {
 public:
  explicit PanelOpener(GameWorld& world) : world_(world) {}

  void Poll(Input& input) override {
    const GameManager* game = world_.gameManager;
    if (!game || !game->openSkinsUIButton || state_ == State::Done) return;
    const bool splash = game->SplashScreenPanel && game->SplashScreenPanel->IsActiveInHierarchy();
    // While the splash is up or the button is hidden, nothing is pushed and the state stays as it
    // is, so the tap is tried again at the next poll.
    if (splash || !game->openSkinsUIButton->IsActiveInHierarchy()) return;
    const Vec2 at = GetScreenCenter(*game->openSkinsUIButton);
    if (state_ == State::Waiting) {
      input.Push(InputEvent::PointerDown(at));
      state_ = State::Pressed;
    } else {
      input.Push(InputEvent::PointerUp(at));
      state_ = State::Done;
    }
  }

 private:
  enum class State { Waiting, Pressed, Done };
  GameWorld& world_;
  State state_ = State::Waiting;
};

}  // namespace

ScreenshotPlayer SkinsPanelOpener() {
  return [](GameWorld& world) -> std::unique_ptr<InputSource> { return std::make_unique<PanelOpener>(world); };
}

int RunScreenshot(const RunOptions& options, const std::string& file,
                  const ScreenshotPlayer& player) {
  std::unique_ptr<GameSession> session = GameSession::Start(options, std::cerr);
  if (!session) return 1;
  // Declared after the session and so destroyed before it: a source may hold a reference to the
  // session's world, as PanelOpener does.
  std::unique_ptr<InputSource> source = player ? player(session->GetWorld()) : nullptr;
  if (source) session->GetWorld().input.AddSource(*source);
  session->GetEngine().RunFrames(options.frames);
  if (source) session->GetWorld().input.RemoveSource(*source);
  std::string error;
  RendererSettings settings;
  // The settings only point at the world's libraries, so the session must still be alive when the
  // picture is drawn.
  settings.models = &session->GetWorld().models;
  settings.icons = &session->GetWorld().icons;
  const auto image = RenderOffscreen(session->GetEngine().GetScene(), options.width,
                                     options.height, error, settings);
  if (!image) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!WritePng(*image, file, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "wrote " << file << " (" << options.width << "x" << options.height << ", after "
            << options.frames << " frames)\n";
  return 0;
}

}  // namespace mb
