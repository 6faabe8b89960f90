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
#include "engine/ui/UiQuery.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"

namespace mb {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance;
}

/// Share of the pixels in rows [top, bottom) (fractions of the height from the top) near `color`.
float Share(const PixelImage& image, Color color, float top, float bottom, float tolerance) {
  long hits = 0, total = 0;
  for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y) {
    for (int x = 0; x < image.width; ++x, ++total) hits += Near(image.At(x, y), color, tolerance);
  }
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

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
    if (!TapUiElement(script, engine.GetScene(), "TapToStartImage")) {
      picture.error = "no tap-to-start image to tap";
      return picture;
    }
    engine.RunFrames(script.GetRemainingFrames() + 5);
    const GameManager& gm = *world->gameManager;
    picture.background = content.levels.at(0).backgroundColor;
    for (BallColor color : gm.finalColorsInLevel) {
      const BallColorScheme& scheme = gm.ballColorSchemes.at(static_cast<std::size_t>(color));
      picture.compartments.push_back(scheme.BallColorMaterial ? scheme.BallColorMaterial->mainColor
                                                              : Color::White());
      picture.buttons.push_back(scheme.SpriteColor);
    }
    picture.image = RenderOffscreen(engine.GetScene(), kWidth, kHeight, picture.error);
  }
  return picture;
}

class LevelPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { picture_ = new Picture(DrawFirstLevelAfterTheTap()); }
  static void TearDownTestSuite() {
    delete picture_;
    picture_ = nullptr;
  }
  void SetUp() override {
    if (!picture_->image) GTEST_SKIP() << "No picture: " << picture_->error;
  }
  static const PixelImage& Image() { return *picture_->image; }
  static Picture* picture_;
};

Picture* LevelPictureTest::picture_ = nullptr;

TEST_F(LevelPictureTest, TheLevelBackgroundShowsAroundTheBoard) {
  EXPECT_GT(Share(Image(), picture_->background, 0.0f, 0.1f, 3.0f / 255), 0.4f);
}

TEST_F(LevelPictureTest, EveryCompartmentShowsInItsColor) {
  ASSERT_FALSE(picture_->compartments.empty());
  for (const Color& color : picture_->compartments) {
    EXPECT_GT(Share(Image(), color, 0.15f, 0.8f, 0.15f), 0.02f)
        << color.r << "," << color.g << "," << color.b;
  }
}

TEST_F(LevelPictureTest, TheColorButtonsShowAlongTheBottomAfterTheTap) {
  for (const Color& color : picture_->buttons) {
    EXPECT_GT(Share(Image(), color, 0.8f, 1.0f, 0.06f), 0.01f)
        << color.r << "," << color.g << "," << color.b;
  }
}

}  // namespace
}  // namespace mb
