// The compartments' percentages read on every compartment color: the six-compartment board is
// drawn offscreen on a phone with each of the content's colors in turn, its beads put aside,
// and every pixel a percentage covers (its digits and their rim, found by drawing them once in
// a color no floor has) is compared with the compartment's lit floor behind it: most of them
// stand out by the contrast large text needs. A white rim round dark digits all but vanished
// on yellow and the other light floors, leaving the digits pale. With MAGBEAD_PICTURE_DIR
// set, the pictures are also written there for a person to look at.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ColorContrast.h"
#include "engine/render/Offscreen.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "tests/support/BoardOnScreen.h"
#include "tests/support/NoPicture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/SixColorBoardPicture.h"

namespace mb {
namespace {

constexpr float kLargeTextContrast = 3.0f;

class PercentageContrastTest : public test::SixColorBoardPicture {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.Open(FontFile{}, error)) << error;
  }
  std::vector<TextMesh*> Percentages() {
    std::vector<TextMesh*> shown;
    for (HomeCompartmentController* home : world->gameManager->board->homeCompartments) {
      if (home->homeEnabled && home->TextCount && home->TextCount->GetGameObject().IsActiveInHierarchy()) {
        shown.push_back(home->TextCount);
      }
    }
    return shown;
  }

  FontAtlas font;
};

TEST_F(PercentageContrastTest, EveryPercentageStandsOutOfItsCompartment) {
  const std::size_t colorCount = content.ballColorSchemes.size();
  for (std::size_t first = 0; first < colorCount; first += 6) {
    std::vector<BallColor> colors;
    for (std::size_t i = 0; i < 6; ++i) colors.push_back(static_cast<BallColor>((first + i) % colorCount));
    Open(colors);
    // Against the compartment's floor alone: the beads, of every color, are put aside.
    for (BallController* bead : world->gameManager->balls) bead->GetGameObject().SetActive(false);
    const std::vector<TextMesh*> texts = Percentages();
    ASSERT_EQ(texts.size(), 6u);
    std::vector<Rect> boxes;
    for (TextMesh* text : texts) {
      text->SetText("88%");
      boxes.push_back(test::TextScreenBox(font, *text, engine->GetScene(), {kWidth, kHeight}));
    }
    std::optional<PixelImage> shown = Draw();
    if (!shown) MB_SKIP_ONLY_WITHOUT_GL(skipped);
    if (const char* dir = std::getenv("MAGBEAD_PICTURE_DIR")) {
      std::string error;
      EXPECT_TRUE(WritePng(*shown, std::string(dir) + "/percentages-" + std::to_string(first / 6) + ".png", error))
          << error;
    }
    // The pixels the digits and their rim cover, drawn in a color no floor has.
    constexpr Color kMask{1, 0, 1, 1};
    for (TextMesh* text : texts) {
      text->SetColor(kMask);
      text->SetOutlineColor(kMask);
    }
    std::optional<PixelImage> covered = Draw();
    for (TextMesh* text : texts) text->GetGameObject().SetActive(false);
    std::optional<PixelImage> floor = Draw();
    ASSERT_TRUE(covered && floor);
    for (std::size_t t = 0; t < texts.size(); ++t) {
      const std::string what(BallColorName(colors[t]));
      long glyph = 0, standing = 0;
      const Rect& r = boxes[t];
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
          const int row = kHeight - 1 - y;
          if (!test::Near(covered->At(x, row), kMask, 0.1f)) continue;
          ++glyph;
          standing += ContrastRatio(shown->At(x, row), floor->At(x, row)) >= kLargeTextContrast;
        }
      }
      ASSERT_GT(glyph, 100) << what << ": the percentage does not show";
      const float share = static_cast<float>(standing) / static_cast<float>(glyph);
      // Pale ones left a third of their pixels standing out (0.26 to 0.37); a rim and digits
      // that read leave 0.63 or more, their soft edges the rest.
      EXPECT_GT(share, 0.5f) << what << ": the percentage is pale on its compartment";
    }
  }
}

}  // namespace
}  // namespace mb
