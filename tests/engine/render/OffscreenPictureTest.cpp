// Draws the demo board offscreen and checks that the picture shows what the scene holds.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"
#include "tests/support/NoPicture.h"
#include "tests/support/PictureChecks.h"

namespace mb {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

using test::Near;
using test::Share;

class OffscreenPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Engine engine;
    Input input;
    input.Install(engine);
    input.Push(InputEvent::ScreenResize(kWidth, kHeight));
    BuildDemoScene(engine.GetScene(), engine.GetRandom());
    engine.RunFrames(2);
    std::string error;
    auto image = RenderOffscreen(engine.GetScene(), kWidth, kHeight, error);
    if (image) picture_ = new PixelImage(std::move(*image));
    else reason_ = new std::string(error);
    auto half = RenderOffscreenScaled(engine.GetScene(), kWidth, kHeight, kWidth / 2, kHeight / 2, error);
    if (half) half_ = new PixelImage(std::move(*half));
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete half_;
    delete reason_;
    picture_ = nullptr;
    half_ = nullptr;
    reason_ = nullptr;
  }
  void SetUp() override {
    if (!picture_) MB_SKIP_ONLY_WITHOUT_GL(*reason_);
  }

  static PixelImage* picture_;
  static PixelImage* half_;  ///< the same screen drawn into a picture of half its size
  static std::string* reason_;
  const DemoScenePalette palette{};
};

PixelImage* OffscreenPictureTest::picture_ = nullptr;
PixelImage* OffscreenPictureTest::half_ = nullptr;
std::string* OffscreenPictureTest::reason_ = nullptr;

// A shader that does not compile once made thirty-odd picture tests skip as if this machine
// had no GL: where a context opens, a picture that did not come fails, with the reason.
TEST(NoPictureTest, WhereAGlContextOpensAMissingPictureFailsWithItsReason) {
  if (!test::GlContextOpensHere()) GTEST_SKIP() << "No GL context on this machine";
  EXPECT_FATAL_FAILURE(MB_SKIP_ONLY_WITHOUT_GL("fragment shader: 0:4(23): error"), "fragment shader: 0:4(23): error");
}

TEST_F(OffscreenPictureTest, IsOpaqueAndOfTheAskedSize) {
  EXPECT_EQ(picture_->width, kWidth);
  EXPECT_EQ(picture_->height, kHeight);
  for (std::size_t i = 3; i < picture_->rgba.size(); i += 4) ASSERT_EQ(picture_->rgba[i], 255);
}

// A window smaller than the screen it plays (a replay's, fitted to a smaller display) shows
// the whole screen scaled down, not its lower left quarter at full size.
TEST_F(OffscreenPictureTest, DrawnIntoHalfThePixelsItShowsTheWholeScreenScaled) {
  ASSERT_NE(half_, nullptr);
  ASSERT_EQ(half_->width, kWidth / 2);
  ASSERT_EQ(half_->height, kHeight / 2);
  long alike = 0, total = 0;
  for (int y = 0; y < half_->height; ++y) {
    for (int x = 0; x < half_->width; ++x, ++total) alike += Near(half_->At(x, y), picture_->At(2 * x, 2 * y), 0.1f);
  }
  EXPECT_GT(static_cast<float>(alike) / static_cast<float>(total), 0.9f);
}

TEST_F(OffscreenPictureTest, TheCameraBackgroundFillsTheTopCorners) {
  EXPECT_TRUE(Near(picture_->At(4, 4), palette.background, 2.5f / 255));
  EXPECT_TRUE(Near(picture_->At(kWidth - 5, 4), palette.background, 2.5f / 255));
  EXPECT_GT(Share(*picture_, palette.background, 0, 0.2f, 2.5f / 255), 0.6f);
}

TEST_F(OffscreenPictureTest, TheBoardFillsTheMiddleAndEveryBeadColorShows) {
  // The board is lit, so its top reads a little brighter than its base color.
  EXPECT_GT(Share(*picture_, palette.board, 0.4f, 0.7f, 0.12f), 0.2f);
  for (const Color& bead : palette.beads) {
    EXPECT_GT(Share(*picture_, bead, 0.38f, 0.75f, 0.12f), 0.003f)
        << bead.r << " " << bead.g << " " << bead.b;
  }
}

TEST_F(OffscreenPictureTest, TheColorButtonsShowInTheBottomRegion) {
  for (const Color& button : palette.beads) {
    EXPECT_GT(Share(*picture_, button, 0.82f, 1.0f, 3.0f / 255), 0.03f)
        << button.r << " " << button.g << " " << button.b;
  }
  // The 3D scene stays out of the bottom strip: no bead color in the top strip either.
  EXPECT_LT(Share(*picture_, palette.beads[0], 0, 0.2f, 0.05f), 0.001f);
}

TEST_F(OffscreenPictureTest, TheTitleTextIsDrawnInWhite) {
  EXPECT_GT(Share(*picture_, Color::White(), 0.06f, 0.12f, 0.02f), 0.01f);
}

}  // namespace
}  // namespace mb
