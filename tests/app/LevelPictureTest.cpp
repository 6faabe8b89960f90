// The first level drawn offscreen after the player's tap: the picture shows the level's
// background, its compartments in their colors and the color buttons along the bottom.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Offscreen.h"
#include "tests/support/PictureChecks.h"
#include "engine/ui/UiQuery.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/NoPicture.h"

namespace mb {
namespace {

// The game's screen and the rendered picture share this size, so the layout the game computes is
// the one that gets drawn.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

using test::Near;
using test::Share;

// The colors are copied out because the engine and world are gone by the time the tests compare
// pixels. An empty image means the drawing failed, with the reason in error.
struct Picture {
  std::optional<PixelImage> image;
  std::string error;
  Color background;
  std::vector<Color> compartments;  // material colors of the level's beads
  std::vector<Color> buttons;       // sprite colors of its buttons
};

Picture DrawFirstLevelAfterTheTap() {
  Picture picture;
  ContentLoadResult loaded = LoadAndCheckContent(BundledContentTexts());
  if (!loaded.problems.empty()) {
    picture.error = "the bundled content was refused: " + loaded.problems.front().ToString();
    return picture;
  }
  const GameContent& content = loaded.content;
  FakeServices fakes;
  MemoryPrefStore store;
  Engine engine;
  {
    auto world = BuildGame(engine, content, store, fakes.GetServices(),
                           GameOptions{.screen = Screen{kWidth, kHeight}});
    ScriptedInput script;
    world->input.AddSource(script);
    engine.RunFrames(90);  // loaded, beads settled, play handed over
    // This only queues the tap in the script; it takes effect as the frames below run.
    if (!TapUiElement(script, engine.GetScene(), "TapToStartImage")) {
      picture.error = "no tap-to-start image to tap";
      return picture;
    }
    engine.RunFrames(script.GetRemainingFrames() + 5);
    const GameManager& gm = *world->gameManager;
    // The pref store starts out empty, so play begins at the first level, index 0 here.
    picture.background = content.levels.at(0).backgroundColor;
    for (BallColor color : gm.finalColorsInLevel) {
      // A bead color's enum value is its index in the scheme list; at() throws if the list is too
      // short.
      const BallColorScheme& scheme = gm.ballColorSchemes.at(static_cast<std::size_t>(color));
      picture.compartments.push_back(scheme.BallColorMaterial ? scheme.BallColorMaterial->mainColor
                                                              : Color::White());
      picture.buttons.push_back(scheme.SpriteColor);
    }
    // Drawn while the world still exists, since the scene's objects belong to it.
    picture.image = RenderOffscreen(engine.GetScene(), kWidth, kHeight, picture.error);
  }
  return picture;
}

class LevelPictureTest : public ::testing::Test {
 protected:
  // The level is played and drawn once for the whole suite; the tests only read the result, so
  // their order doesn't matter.
  static void SetUpTestSuite() { picture_ = new Picture(DrawFirstLevelAfterTheTap()); }
  static void TearDownTestSuite() {
    delete picture_;
    picture_ = nullptr;
  }
  // Image() dereferences the optional unchecked, so a missing picture has to stop the test here.
  void SetUp() override {
    if (!picture_->image) MB_SKIP_ONLY_WITHOUT_GL(picture_->error);
  }
  static const PixelImage& Image() { return *picture_->image; }
  static Picture* picture_;
};

Picture* LevelPictureTest::picture_ = nullptr;

TEST_F(LevelPictureTest, TheLevelBackgroundShowsAroundTheBoard) {
  // Bands are fractions of the height from the top: 0 to 0.1 is the upper 117 of 1170 rows. The
  // tolerance is three steps of an 8-bit channel.
  EXPECT_GT(Share(Image(), picture_->background, 0.0f, 0.1f, 3.0f / 255), 0.4f);
}

TEST_F(LevelPictureTest, EveryCompartmentShowsInItsColor) {
  // With no colors the loop below would pass without checking anything.
  ASSERT_FALSE(picture_->compartments.empty());
  for (const Color& color : picture_->compartments) {
    // The tolerance is wider here than for the flat background, because lighting shifts a
    // material's color.
    EXPECT_GT(Share(Image(), color, 0.15f, 0.8f, 0.15f), 0.02f)
        << color.r << "," << color.g << "," << color.b;
  }
}

TEST_F(LevelPictureTest, TheColorButtonsShowAlongTheBottomAfterTheTap) {
  for (const Color& color : picture_->buttons) {
    // The band starts at row 936, where the compartments' band ends, so beads of the same color
    // higher up can't count as a button.
    EXPECT_GT(Share(Image(), color, 0.8f, 1.0f, 0.06f), 0.01f)
        << color.r << "," << color.g << "," << color.b;
  }
}

}  // namespace
}  // namespace mb
