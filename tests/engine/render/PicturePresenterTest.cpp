// Pictures handed to the driver before the next frame's logic runs: each still shows the scene
// as it was when drawn, whatever the next frame changes before the swap; the window's loop
// shows every picture, after the next frame's logic when it does not wait out its frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Offscreen.h"
#include "engine/render/PicturePresenter.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowApp.h"
#include "tests/support/NoPicture.h"

namespace mb {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 585;

/// The demo board with a crowd of stars (drawn in flushed parts), laid out for the picture.
class DemoBoard {
 public:
  DemoBoard() {
    input_.Install(engine_);
    input_.Push(InputEvent::ScreenResize(kWidth, kHeight));
    DemoSceneSettings settings;
    settings.beadCount = 1000;
    settings.beadMesh = "star";
    BuildDemoScene(engine_.GetScene(), engine_.GetRandom(), settings);
    engine_.RunFrames(2);
  }
  Engine& GetEngine() { return engine_; }
  Scene& GetScene() { return engine_.GetScene(); }
  void HideBeads() { GetScene().Find("Beads")->SetActive(false); }

 private:
  Engine engine_;
  Input input_;
};

std::unique_ptr<GlWindow> OpenOffscreen(std::string& error) {
  WindowSettings ws;
  ws.offscreen = true;
  ws.width = kWidth;
  ws.height = kHeight;
  return GlWindow::Open(ws, error);
}

TEST(PicturePresenterTest, AnOverlappedPictureShowsTheSceneAsItWasWhenDrawn) {
  DemoBoard board;
  std::string error;
  const auto expected = RenderOffscreen(board.GetScene(), kWidth, kHeight, error);
  if (!expected) MB_SKIP_ONLY_WITHOUT_GL(error);
  auto window = OpenOffscreen(error);
  ASSERT_TRUE(window) << error;
  std::optional<PixelImage> shown;
  {
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(window->GetShaderVersionLine(), error)) << error;
    PicturePresenter presenter(*window, renderer);
    ASSERT_TRUE(presenter.IsOverlapped());
    presenter.Draw(board.GetScene());
    EXPECT_TRUE(presenter.IsPictureWaiting());
    board.HideBeads();  // the next frame's logic, before the picture is shown
    board.GetEngine().RunFrames(1);
    presenter.ShowWaiting();
    EXPECT_FALSE(presenter.IsPictureWaiting());
    shown = ReadFramebuffer(kWidth, kHeight);
  }
  const auto hidden = RenderOffscreen(board.GetScene(), kWidth, kHeight, error);
  ASSERT_TRUE(hidden) << error;
  EXPECT_TRUE(shown->rgba == expected->rgba) << "the picture changed with the next frame";
  EXPECT_FALSE(hidden->rgba == expected->rgba) << "hiding the beads should show";
}

TEST(PicturePresenterTest, APictureWaitsOnlyWhenOverlappedAndNotYetShown) {
  DemoBoard board;
  std::string error;
  auto window = OpenOffscreen(error);
  if (!window) GTEST_SKIP() << "No GL context on this machine: " << error;
  Renderer renderer;
  ASSERT_TRUE(renderer.Init(window->GetShaderVersionLine(), error)) << error;
  PicturePresenter presenter(*window, renderer);
  presenter.SetOverlapped(false);
  presenter.Draw(board.GetScene());
  EXPECT_FALSE(presenter.IsPictureWaiting());
  EXPECT_TRUE(presenter.ShowIfShadedWithin(0));
  presenter.SetOverlapped(true);
  presenter.Draw(board.GetScene());
  EXPECT_FALSE(presenter.ShowIfShadedWithin(0)) << "no time given: the next frame goes first";
  EXPECT_TRUE(presenter.IsPictureWaiting());
  EXPECT_TRUE(presenter.ShowIfShadedWithin(10.0));
  EXPECT_FALSE(presenter.IsPictureWaiting());
  presenter.Draw(board.GetScene());
  presenter.SetOverlapped(false);  // the waiting picture is shown first
  EXPECT_FALSE(presenter.IsPictureWaiting());
}

TEST(PicturePresenterTest, TheWindowLoopShowsEachPictureAfterTheNextFrameOnlyWhenOverlapped) {
  struct Case {
    bool overlapped;
    long shownAfterNextLogic;
  };
  for (const Case c : {Case{true, 3}, Case{false, 0}}) {
    DemoBoard board;
    std::string error;
    auto window = OpenOffscreen(error);
    if (!window) GTEST_SKIP() << "No GL context on this machine: " << error;
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(window->GetShaderVersionLine(), error)) << error;
    WindowApp app(board.GetEngine(), *window, renderer);
    app.SetPacing(false);  // frames back to back, as when they do not fit
    app.SetOverlapped(c.overlapped);
    app.SetFrameLimit(4);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetFrameTimes().frames, 4);
    EXPECT_EQ(app.GetFrameTimes().shownAfterNextLogic, c.shownAfterNextLogic) << "overlapped " << c.overlapped;
  }
}

}  // namespace
}  // namespace mb
