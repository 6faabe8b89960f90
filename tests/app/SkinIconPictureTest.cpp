// A skin object's icon on screen: an image whose sprite is the record's icon id draws the
// icon's shapes from the game's icon library, and nothing of them without it.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Offscreen.h"
#include "tests/support/PictureChecks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "src/game/GameSceneLibraries.h"
#include "tests/support/NoPicture.h"

namespace mb {
namespace {

// Canvas and offscreen picture share this size, so an icon stretched over the canvas fills the
// picture, and a share of the picture is a share of the icon's square.
constexpr int kSize = 256;

/// Share of the picture's pixels within `tolerance` of `color`.
float Share(const PixelImage& image, Color color, float tolerance) {
  return test::Share(image, color, 0.0f, 1.0f, tolerance);
}

class SkinIconPictureTest : public ::testing::Test {
 protected:
  SkinIconPictureTest() : loaded(LoadAndCheckContent(BundledContentTexts())) {
    // EXPECT, since gtest's ASSERT macros return from the function and cannot be used in a
    // constructor; a test body still runs after a failure here.
    EXPECT_TRUE(loaded.problems.empty());
    FillLibraries(content, models, icons);
    GameObject* root = engine.GetScene().CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>(CanvasScaler{.mode = CanvasScaleMode::ConstantPixelSize});
    canvas->SetScreenSize({kSize, kSize});
    GameObject* icon = engine.GetScene().CreateObject("Icon", &root->GetTransform());
    icon->AddComponent<RectTransform>(RectLayout{.anchorMin = {0, 0}, .anchorMax = {1, 1}});
    image = icon->AddComponent<Image>(Color::White());
  }

  // Draws the same scene each time, so two pictures differ only by `library`; null draws without
  // icons. An empty result leaves its reason in `error`.
  std::optional<PixelImage> Draw(const IconLibrary* library) {
    RendererSettings settings;
    settings.icons = library;
    return RenderOffscreen(engine.GetScene(), kSize, kSize, error, settings);
  }

  ContentLoadResult loaded;
  // Refers into `loaded` without copying, so `loaded` has to live as long as this is used.
  const GameContent& content = loaded.content;
  ModelLibrary models;
  IconLibrary icons;
  Engine engine;
  // Owned by the icon's object in the engine's scene; the constructor sets it.
  Image* image = nullptr;
  std::string error;
};

TEST_F(SkinIconPictureTest, TheAppleIconDrawsItsRedBodyFromTheLibrary) {
  const SkinObjectDef& apple = content.skinObjects.at(0);
  ASSERT_EQ(SkinObjectName(apple.data.skinObject), std::string("Apple"));
  image->SetSprite(apple.data.SkinObjectIcon);
  // The expected color comes from the record itself, so recoloring the apple's first shape needs
  // no change here.
  const Color body = apple.icon.shapes.at(0).color;

  const std::optional<PixelImage> with = Draw(&icons);
  if (!with) MB_SKIP_ONLY_WITHOUT_GL(error);
  // Of 256 x 256 = 65536 pixels, more than 16384 must match.
  EXPECT_GT(Share(*with, body, 0.05f), 0.25f) << "the body circle covers much of the icon";

  const std::optional<PixelImage> without = Draw(nullptr);
  // No skip here: the first draw already succeeded, so an empty picture is a failure.
  ASSERT_TRUE(without);
  // At most 655 pixels may match by chance.
  EXPECT_LT(Share(*without, body, 0.05f), 0.01f);
}

}  // namespace
}  // namespace mb
