// The first-time guide, the settings menu and the exit panel drawn offscreen at the
// reference phone size: each hint sits in the band between the board and the color buttons,
// so it never covers a bead, and each panel shows where a player looks for it. With
// MAGBEAD_PICTURES=DIR set the pictures are also written there, for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/desktop/DesktopServices.h"
#include "src/services/testing/FakeServices.h"
#include "src/ui/Guide_scr.h"
#include "tests/services/ProfileDir.h"
#include "tests/support/BundledContent.h"
#include "tests/support/NoPicture.h"
#include "tests/support/PictureChecks.h"

namespace mb {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

class GuidePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes.host.SetChannelName("oppo");  // every button of the menu but the feedback one
    world = BuildGame(engine, test::CheckedBundledContent(), store, fakes.GetServices(), GameOptions{.screen = Screen{kWidth, kHeight}});
    world->input.AddSource(script);
    engine.RunFrames(90);  // loaded, beads settled, play handed over
  }
  ~GuidePictureTest() override { world.reset(); }

  /// Moves the pointer to the element first, as a finger lands there: the tube follows the
  /// pointer's moves, and a jump from the corner would throw it off the board.
  void Tap(const std::string& name) {
    const std::optional<Vec2> at = FindScreenCenter(engine.GetScene(), name);
    ASSERT_TRUE(at) << name;
    script.MoveTo(*at).Tap(*at);
    engine.RunFrames(script.GetRemainingFrames() + 1);
  }
  /// Draws the scene now; none (the reason in `skipped`) without a renderer.
  std::optional<PixelImage> Draw(const std::string& name) {
    RendererSettings settings;
    settings.models = &world->models;
    settings.icons = &world->icons;
    auto image = RenderOffscreen(engine.GetScene(), kWidth, kHeight, skipped, settings);
    if (!image) return std::nullopt;
    if (const char* dir = std::getenv("MAGBEAD_PICTURES")) {
      std::string writeError;
      EXPECT_TRUE(WritePng(*image, std::string(dir) + "/" + name + ".png", writeError)) << writeError;
    }
    return image;
  }
  Rect ScreenRectOf(const std::string& name) {
    GameObject* object = engine.GetScene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->GetWorldRect() : Rect{};
  }

  FakeServices fakes;
  MemoryPrefStore store;
  ScriptedInput script;
  Engine engine;
  std::unique_ptr<GameWorld> world;
  std::string skipped;  ///< why Draw gave no picture
};

TEST_F(GuidePictureTest, EachHintShowsBelowTheBoardAndAboveTheButtons) {
  Tap("TapToStartImage");
  Guide_scr& guide = *Guide_scr::Instance;
  const std::function<void()> steps[3] = {[] {}, [&] { guide.Step1(); }, [&] { guide.Step2(); }};
  for (int step = 0; step < 3; ++step) {
    steps[step]();
    engine.RunFrames(65);  // the hand is gliding
    const std::string n = std::to_string(step);
    const auto image = Draw("guide-step" + n);
    if (!image) MB_SKIP_ONLY_WITHOUT_GL(skipped);
    const Rect hint = ScreenRectOf("GuideHint" + n);
    const Rect buttons = ScreenRectOf("Button1");
    EXPECT_GT(hint.y, buttons.y + buttons.height) << "step " << n << " hint over the color buttons";
    // The board's near edge, as drawn: no compartment color below the hint's top edge.
    for (BallColor color : world->gameManager->finalColorsInLevel) {
      const Color c = world->gameManager->ballColorSchemes.at(static_cast<std::size_t>(color))
                          .BallColorMaterial->mainColor;
      const float hintTop = 1 - (hint.y + hint.height) / kHeight;
      EXPECT_LT(test::Share(*image, c, hintTop, 1 - hint.y / kHeight, 0.1f), 0.002f)
          << "step " << n << " hint over beads of " << BallColorName(color);
    }
  }
}

TEST_F(GuidePictureTest, TheOpenMenuFoldsOutUnderItsButton) {
  Tap("SettingsButton");
  engine.RunFrames(1);
  if (!Draw("settings-menu")) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  const Rect settings = ScreenRectOf("SettingsButton");
  float below = settings.y;
  for (const char* name : {"PrivacyPolicyButton", "DisableVibrateButton", "G_GengDuoJingCai"}) {
    const Rect item = ScreenRectOf(name);
    EXPECT_LE(item.y + item.height, below) << name << " overlaps the one above it";
    EXPECT_NEAR(item.x, settings.x, 1.0f) << name;
    below = item.y;
  }
}

TEST_F(GuidePictureTest, TheExitPanelShowsItsCardInTheMiddle) {
  script.Back();
  engine.RunFrames(2);
  const auto image = Draw("exit-panel");
  if (!image) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  const Rect card = ScreenRectOf("Card");
  EXPECT_NEAR(card.Center().x, kWidth / 2.0f, 1.0f);
  EXPECT_NEAR(card.Center().y, kHeight / 2.0f, 1.0f);
}

// The channel's own exit dialog, as the desktop stand-in draws it over the game.
TEST_F(GuidePictureTest, TheChannelsExitDialogOffersToLeaveOrStay) {
  testing::ProfileDir profile;
  DesktopServices desktop(engine, profile.Path());
  DesktopOverlay::Build(engine.GetScene(), desktop.GetHost(), desktop.GetRatePrompt());
  desktop.GetHost().ShowExitDialog();
  engine.RunFrames(2);
  if (!Draw("exit-dialog")) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  const Rect quit = ScreenRectOf("Quit");
  const Rect close = ScreenRectOf("Stay");
  EXPECT_LT(quit.Max().x, close.x) << "the two buttons overlap";
  EXPECT_NEAR(quit.y, close.y, 1.0f);
}

}  // namespace
}  // namespace mb
