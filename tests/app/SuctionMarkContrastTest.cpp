// The mark on the floor under the tube, which shows where it pulls, reads on every floor the
// content gives a compartment (each bead color's, and the pale ones of the skin levels) and
// stays faint on all of them: the six-compartment board is drawn offscreen on a phone, its
// beads, percentages and the tube's own parts put aside, with the mark in the middle of each
// compartment, and every pixel inside the mark's circle is compared with the bare
// floor behind it. A white spot alone vanished on white, yellow and the pastel skin floors.
// With MAGBEAD_PICTURE_DIR set, the pictures are also written there for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ColorContrast.h"
#include "engine/core/MeshRenderer.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RenderList.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "tests/support/BoardOnScreen.h"
#include "tests/support/NoPicture.h"
#include "tests/support/SixColorBoardPicture.h"

namespace mb {
namespace {

/// A pixel of the mark stands out of its floor by this much: an edge a player sees at a glance.
constexpr float kStandsOut = 1.4f;
/// No pixel of the mark stands out by more: it must not hide the beads and colors it lies on.
constexpr float kFaint = 2.6f;

struct Floor {
  std::string name;
  Color color;
};

class SuctionMarkContrastTest : public test::SixColorBoardPicture {
 protected:
  /// The level played with `colors`, its beads, percentages and the tube's own parts put aside.
  void OpenBare(const std::vector<BallColor>& colors) {
    Open(colors);
    for (BallController* bead : world->gameManager->balls) bead->GetGameObject().SetActive(false);
    for (HomeCompartmentController* home : Homes()) {
      if (home->TextCount) home->TextCount->GetGameObject().SetActive(false);
    }
    MagTubeController& tube = *world->gameManager->magTube;
    ASSERT_NE(tube.suctionMark, nullptr) << "nothing shows where the tube pulls";
    for (Transform* part : tube.GetTransform().GetChildren()) {
      if (part != tube.suctionMark) part->GetGameObject().SetActive(false);
    }
  }
  std::vector<HomeCompartmentController*> Homes() {
    std::vector<HomeCompartmentController*> homes;
    for (HomeCompartmentController* home : world->gameManager->board->homeCompartments) {
      if (home->homeEnabled) homes.push_back(home);
    }
    return homes;
  }
  /// The circle of `mark` on the screen, as points round its rim (pixels, bottom-left origin).
  std::vector<Vec2> MarkOutline(const Transform& mark) {
    const CameraView view = FindCameraView(engine->GetScene(), static_cast<float>(kWidth) / kHeight);
    const float radius = mark.GetLocalScale().x / 2;
    std::vector<Vec2> rim;
    for (int i = 0; i < 64; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 64;
      rim.push_back(test::OnScreen(view, mark.GetPosition() + Vec3{radius * std::cos(a), 0, radius * std::sin(a)},
                                   {kWidth, kHeight}));
    }
    return rim;
  }
  /// Puts the tube's mark, and a copy of it for each further compartment, in the middle of
  /// every compartment and checks each against its floor; `picture` names what is written.
  void CheckEveryCompartment(const std::vector<Floor>& floors, const std::string& picture) {
    std::vector<HomeCompartmentController*> homes = Homes();
    ASSERT_EQ(homes.size(), floors.size());
    Transform& mark = *world->gameManager->magTube->suctionMark;
    mark.GetGameObject().SetActive(false);
    std::optional<PixelImage> bare = Draw();
    if (!bare) MB_SKIP_ONLY_WITHOUT_GL(skipped);
    mark.GetGameObject().SetActive(true);
    std::vector<Transform*> marks{&mark};
    while (marks.size() < homes.size()) {
      marks.push_back(&engine->GetScene().Instantiate(mark.GetGameObject(), mark.GetParent())->GetTransform());
    }
    for (std::size_t i = 0; i < homes.size(); ++i) {
      const Vec3 middle = homes[i]->colorMeshes.front()->GetTransform().GetPosition();
      marks[i]->SetPosition({middle.x, MagTubeController::kSuctionMarkHeight, middle.z});
    }
    std::optional<PixelImage> shown = Draw();
    ASSERT_TRUE(shown);
    if (const char* dir = std::getenv("MAGBEAD_PICTURE_DIR")) {
      std::string error;
      EXPECT_TRUE(WritePng(*shown, std::string(dir) + "/suction-marks-" + picture + ".png", error)) << error;
    }
    for (std::size_t i = 0; i < homes.size(); ++i) CheckMark(*shown, *bare, *marks[i], floors[i].name);
  }
  void CheckMark(const PixelImage& shown, const PixelImage& bare, const Transform& mark, const std::string& what) {
    const std::vector<Vec2> rim = MarkOutline(mark);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec2 p : rim) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const auto inside = [&](Vec2 p) {  // the circle's picture is convex
      bool left = false, right = false;
      for (std::size_t k = 0; k < rim.size(); ++k) {
        const Vec2 a = rim[k], b = rim[(k + 1) % rim.size()];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || side > 0;
        right = right || side < 0;
      }
      return !(left && right);
    };
    long pixels = 0, standing = 0;
    float most = 1;
    for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y) {
      for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
        if (!inside({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) continue;
        const int row = kHeight - 1 - y;
        const float contrast = ContrastRatio(shown.At(x, row), bare.At(x, row));
        ++pixels;
        standing += contrast >= kStandsOut;
        most = std::max(most, contrast);
      }
    }
    ASSERT_GT(pixels, 1000) << what << ": the mark is not on the screen";
    const float share = static_cast<float>(standing) / static_cast<float>(pixels);
    // A ring that reads round the whole circle is a tenth of its surface or more.
    EXPECT_GT(share, 0.1f) << what << ": the mark is faint (" << most << " at most)";
    EXPECT_LT(most, kFaint) << what << ": the mark covers its floor";
  }
};

TEST_F(SuctionMarkContrastTest, TheMarkReadsOnEveryBeadColorsFloor) {
  const std::size_t colorCount = content.ballColorSchemes.size();
  for (std::size_t first = 0; first < colorCount; first += 6) {
    std::vector<BallColor> colors;
    std::vector<Floor> floors;
    for (std::size_t i = 0; i < 6; ++i) {
      colors.push_back(static_cast<BallColor>((first + i) % colorCount));
      floors.push_back({std::string(BallColorName(colors.back())), {}});
    }
    OpenBare(colors);
    CheckEveryCompartment(floors, "colors-" + std::to_string(first / 6));
    if (HasFatalFailure() || IsSkipped()) return;
  }
}

// The skin levels' floors are their objects' pale sprite colors, the palest of all.
TEST_F(SuctionMarkContrastTest, TheMarkReadsOnEverySkinFloor) {
  std::vector<Floor> floors;
  for (const SkinObjectDef& def : content.skinObjects) {
    const SkinObjectData& object = def.data;
    const bool seen = std::any_of(floors.begin(), floors.end(), [&](const Floor& f) { return f.color == object.SpriteColor; });
    if (!seen) floors.push_back({"skin-" + std::string(SkinObjectName(object.skinObject)), object.SpriteColor});
  }
  ASSERT_FALSE(floors.empty());
  for (std::size_t first = 0; first < floors.size(); first += 6) {
    OpenBare({BallColor::Red, BallColor::Blue, BallColor::Green, BallColor::Yellow, BallColor::Purple, BallColor::Orange});
    std::vector<Floor> six;
    const std::vector<HomeCompartmentController*> homes = Homes();
    for (std::size_t i = 0; i < homes.size(); ++i) {
      six.push_back(floors[(first + i) % floors.size()]);
      for (MeshRenderer* plate : homes[i]->colorMeshes) plate->GetMaterial().mainColor = six.back().color;
    }
    CheckEveryCompartment(six, "skins-" + std::to_string(first / 6));
    if (HasFatalFailure() || IsSkipped()) return;
  }
}

}  // namespace
}  // namespace mb
