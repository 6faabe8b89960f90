#pragma once
// A level of the bundled content seen as the player sees it, for the layout tests of what
// shows over the board: the game's own scene on a chosen screen, its camera, and the box a
// text takes on the screen (its glyphs and rim, laid out as the renderer lays them out).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextMeshBounds.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextMesh.h"
#include "src/game/GameScene.h"
#include "src/game/PlayerOptions.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/BundledContent.h"

namespace mb::test {

struct ScreenLayout {
  const char* name;
  int width, height;
};

/// A phone, two tablets and a landscape window.
inline constexpr ScreenLayout kScreenLayouts[] = {
    {"phone", 540, 1170}, {"tablet", 1536, 2048}, {"small tablet", 900, 1200}, {"landscape", 1280, 720}};

/// One stored level index per board of the content: pair, three lanes, four, turntable, six,
/// four with roomy drops, six turntable, turntable, pair and six with roomy drops.
inline constexpr int kLevelPerBoard[] = {0, 1, 3, 10, 11, 17, 25, 36, 38, 41};

/// Pixels, bottom-left origin, as the renderer's view projects them.
inline Vec2 OnScreen(const CameraView& view, Vec3 world, Vec2 screen) {
  const Vec3 ndc = (view.projection * view.view).ProjectPoint(world);
  return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y};
}

/// The box round the points.
template <std::size_t N>
Rect Around(const std::array<Vec2, N>& points) {
  Vec2 lo = points[0], hi = points[0];
  for (const Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The box `text` takes on a screen of `screen` pixels, seen by the scene's camera: pixels
/// with a bottom-left origin.
inline Rect TextScreenBox(FontAtlas& font, const TextMesh& text, Scene& scene, Vec2 screen) {
  const CameraView view = FindCameraView(scene, screen.x / screen.y);
  std::array<Vec2, 4> corners;
  const auto world = TextMeshCorners(font, text, view, static_cast<int>(screen.y));
  for (std::size_t i = 0; i < 4; ++i) corners[i] = OnScreen(view, world[i], screen);
  return Around(corners);
}

/// "phone", "small_tablet": a test's name for each screen.
inline std::string ScreenLayoutName(const ::testing::TestParamInfo<ScreenLayout>& param) {
  std::string name = param.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

class BoardOnScreen : public ::testing::TestWithParam<ScreenLayout> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(font.Open(FontFile{}, error)) << error;
  }
  /// The level of stored index `level`, loaded, its beads poured and at rest, the camera framed.
  void Open(int level) {
    world.reset();
    engine = std::make_unique<Engine>();
    store.SetInt("CurrentLevel", level);
    const ScreenLayout layout = GetParam();
    world = BuildGame(*engine, CheckedBundledContent(), store, fakes.GetServices(),
                      GameOptions{.screen = Screen{layout.width, layout.height}, .playerOptions = &options});
    engine->RunFrames(150);
  }
  Vec2 ScreenSize() const {
    const ScreenLayout layout = GetParam();
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
  }
  CameraView View() const {
    const Vec2 screen = ScreenSize();
    return FindCameraView(engine->GetScene(), screen.x / screen.y);
  }
  /// The text's box on the screen, pixels with a bottom-left origin.
  Rect ScreenBox(const TextMesh& text) { return TextScreenBox(font, text, engine->GetScene(), ScreenSize()); }
  bool OnTheScreen(const Rect& box) const {
    const Vec2 screen = ScreenSize();
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.x && box.y + box.height <= screen.y;
  }

  FontAtlas font;
  PlayerOptionsFile options;
  FakeServices fakes;
  MemoryPrefStore store;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWorld> world;
};

}  // namespace mb::test
