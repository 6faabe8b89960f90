// Where a compartment's color-blind symbol shows, measured as the player sees it: on every
// kind of board, on a phone, two tablets and a landscape window, each symbol's box on the
// screen (its glyph and rim, laid out as the renderer lays them out) lies wholly on the
// screen and overlaps neither a compartment's percentage nor any bead lying on the board;
// a turning board is checked at several turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "tests/support/BoardOnScreen.h"

namespace mb {
namespace {

using test::kLevelPerBoard;
using test::kScreenLayouts;
using test::OnScreen;
using test::Overlap;

/// A bead's disc on the screen: its centre and the radius of the sphere round its shape.
bool DiscTouches(const Rect& r, Vec2 centre, float radius) {
  const float dx = centre.x - std::clamp(centre.x, r.x, r.x + r.width);
  const float dy = centre.y - std::clamp(centre.y, r.y, r.y + r.height);
  return dx * dx + dy * dy < radius * radius;
}

const TextMesh* SymbolOf(const HomeCompartmentController& home) {
  for (const Transform* child : home.GetTransform().GetChildren()) {
    if (child->GetGameObject().GetName() == "ColorSymbol") return child->GetGameObject().GetComponent<TextMesh>();
  }
  return nullptr;
}

class SymbolPlacementTest : public test::BoardOnScreen {
 protected:
  void SetUp() override {
    BoardOnScreen::SetUp();
    options.Set(PlayerOptions{.colorBlindSymbols = true});
  }
  /// Every symbol against every percentage and every bead, now.
  void CheckSymbols(const std::string& when) {
    const GameManager& game = *world->gameManager;
    const Vec2 screen = ScreenSize();
    const CameraView view = View();
    const Vec3 right{view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2)};
    int shown = 0;
    for (const HomeCompartmentController* home : game.board->homeCompartments) {
      const TextMesh* symbol = SymbolOf(*home);
      ASSERT_NE(symbol, nullptr);
      if (!home->homeEnabled) continue;
      ASSERT_FALSE(symbol->GetText().empty()) << when;
      ++shown;
      const Rect box = ScreenBox(*symbol);
      EXPECT_TRUE(OnTheScreen(box)) << when << ": a symbol leaves the screen";
      for (const HomeCompartmentController* other : game.board->homeCompartments) {
        if (!other->homeEnabled || !other->TextCount) continue;
        EXPECT_FALSE(Overlap(box, ScreenBox(*other->TextCount)))
            << when << ": the symbol of " << home->GetGameObject().GetName() << " touches the percentage of "
            << other->GetGameObject().GetName();
      }
      int covered = 0;
      for (const BallController* ball : game.balls) {
        const Transform& t = ball->GetTransform();
        const Vec3 scale = t.GetLossyScale();
        const float radius = 0.6f * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const Vec2 centre = OnScreen(view, t.GetPosition(), screen);
        const Vec2 rim = OnScreen(view, t.GetPosition() + right * radius, screen);
        covered += DiscTouches(box, centre, std::fabs(rim.x - centre.x)) ? 1 : 0;
      }
      EXPECT_EQ(covered, 0) << when << ": the symbol of " << home->GetGameObject().GetName() << " covers beads";
    }
    EXPECT_EQ(shown, static_cast<int>(game.finalColorsInLevel.size())) << when;
  }
};

TEST_P(SymbolPlacementTest, EachSymbolShowsClearOfThePercentagesAndTheBeads) {
  for (const int level : kLevelPerBoard) {
    Open(level);
    const std::string when = "level index " + std::to_string(level);
    CheckSymbols(when);
    if (world->gameManager->board->rotating) {
      for (int turn = 1; turn <= 3; ++turn) {
        engine->RunFrames(47);
        CheckSymbols(when + ", turn " + std::to_string(turn));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SymbolPlacementTest, ::testing::ValuesIn(kScreenLayouts), test::ScreenLayoutName);

}  // namespace
}  // namespace mb
