// Where a compartment's color-blind symbol shows, measured as the player sees it: on every
// kind of board, on a phone, two tablets and a landscape window, each symbol's box on the
// screen (its glyph and rim, laid out as the renderer lays them out) lies wholly on the
// screen and overlaps neither a compartment's percentage nor any bead lying on the board;
// a turning board is checked at several turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextMeshBounds.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/PlayerOptions.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

struct Layout {
  const char* name;
  int width, height;
};

constexpr Layout kLayouts[] = {
    {"phone", 540, 1170}, {"tablet", 1536, 2048}, {"small tablet", 900, 1200}, {"landscape", 1280, 720}};
/// One stored level index per board of the content (two lanes, three lanes, four, turntable,
/// six, four and six with roomy drops, six turntable, pair and turntable with roomy drops).
constexpr int kLevels[] = {0, 1, 3, 10, 11, 17, 25, 36, 38, 41};

/// Pixels, bottom-left origin, as the renderer's view projects them.
Vec2 OnScreen(const CameraView& view, Vec3 world, Vec2 screen) {
  const Vec3 ndc = (view.projection * view.view).ProjectPoint(world);
  return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y};
}

Rect Around(const std::array<Vec2, 4>& points) {
  Vec2 lo = points[0], hi = points[0];
  for (const Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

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

class SymbolPlacementTest : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.Open(FontFile{}, error)) << error;
    options.Set(PlayerOptions{.colorBlindSymbols = true});
  }
  void Open(int level) {
    world.reset();
    engine = std::make_unique<Engine>();
    store.SetInt("CurrentLevel", level);
    const Layout layout = GetParam();
    world = BuildGame(*engine, test::CheckedBundledContent(), store, fakes.GetServices(),
                      GameOptions{.screen = Screen{layout.width, layout.height}, .playerOptions = &options});
    engine->RunFrames(150);  // loaded, the beads poured and at rest, the camera framed
  }
  Rect ScreenBox(const TextMesh& text) {
    const Layout layout = GetParam();
    const Vec2 screen{static_cast<float>(layout.width), static_cast<float>(layout.height)};
    const CameraView view = FindCameraView(engine->GetScene(), screen.x / screen.y);
    std::array<Vec2, 4> corners;
    const auto world = TextMeshCorners(font, text, view, layout.height);
    for (std::size_t i = 0; i < 4; ++i) corners[i] = OnScreen(view, world[i], screen);
    return Around(corners);
  }
  /// Every symbol against every percentage and every bead, now.
  void CheckSymbols(const std::string& when) {
    const GameManager& game = *world->gameManager;
    const Layout layout = GetParam();
    const Vec2 screen{static_cast<float>(layout.width), static_cast<float>(layout.height)};
    const CameraView view = FindCameraView(engine->GetScene(), screen.x / screen.y);
    const Vec3 right{view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2)};
    int shown = 0;
    for (const HomeCompartmentController* home : game.board->homeCompartments) {
      const TextMesh* symbol = SymbolOf(*home);
      ASSERT_NE(symbol, nullptr);
      if (!home->homeEnabled) continue;
      ASSERT_FALSE(symbol->GetText().empty()) << when;
      ++shown;
      const Rect box = ScreenBox(*symbol);
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.x && box.y + box.height <= screen.y)
          << when << ": a symbol leaves the screen";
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

  FontAtlas font;
  PlayerOptionsFile options;
  FakeServices fakes;
  MemoryPrefStore store;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWorld> world;
};

TEST_P(SymbolPlacementTest, EachSymbolShowsClearOfThePercentagesAndTheBeads) {
  for (const int level : kLevels) {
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

INSTANTIATE_TEST_SUITE_P(Screens, SymbolPlacementTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace mb
