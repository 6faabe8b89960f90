// Radial fills about corners, edges and the centre, and icons and models drawn offscreen.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/IconData.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Model.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "tests/support/PictureChecks.h"
#include "engine/render/Offscreen.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/NoPicture.h"

namespace mb {
namespace {

/// Whether the pixel at `p` (from the shape's centre) shows under `f`, as the shader
/// decides it.
bool Shows(const RadialFill& f, Vec2 p) {
  if (f.sweep == 0) return true;
  const Vec2 q = p - f.pivot;
  const float a = (std::atan2(q.y, q.x) - f.start) * f.direction;
  const float turn = (a - 2 * kPi * std::floor(a / (2 * kPi))) / f.sweep;
  return turn <= f.amount;
}

TEST(RadialFill, EachMethodAndOriginSweepsFromItsStartingEdge) {
  const Vec2 half{50, 50};
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    Vec2 shown, hidden;  // pixels from the centre, at fill amount 0.3
  };
  const Case cases[] = {
      // Radial 90 from the bottom left corner: clockwise it starts along the left edge.
      {FillMethod::Radial90, 0, true, {-45, 40}, {40, -45}},
      {FillMethod::Radial90, 0, false, {40, -45}, {-45, 40}},
      {FillMethod::Radial90, 2, true, {45, -40}, {-40, 45}},  // top right: from the right edge
      // Radial 180 about the bottom edge's middle: clockwise from the left.
      {FillMethod::Radial180, 0, true, {-45, -40}, {45, -40}},
      {FillMethod::Radial180, 1, false, {0, -45}, {0, 45}},   // about the left edge, from below
      // Radial 360 from the bottom: clockwise goes left first.
      {FillMethod::Radial360, 0, true, {-20, -40}, {20, -40}},
      {FillMethod::Radial360, 2, false, {-20, 40}, {20, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    const RadialFill f = RadialFillOf(c.method, c.origin, c.clockwise, 0.3f, half);
    EXPECT_TRUE(Shows(f, c.shown));
    EXPECT_FALSE(Shows(f, c.hidden));
    const RadialFill full = RadialFillOf(c.method, c.origin, c.clockwise, 0.999f, half);
    for (Vec2 p : {Vec2{-45, -45}, Vec2{45, 45}, Vec2{-45, 45}, Vec2{45, -45}, Vec2{3, 2}}) {
      EXPECT_TRUE(Shows(full, p)) << p.x << " " << p.y;
    }
  }
}

bool Near(Color a, Color b, float tolerance = 0.06f) { return test::Near(a, b, tolerance); }

class LibraryPictureTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 200;
  const Color kGrey{0.5f, 0.5f, 0.5f, 1};

  void SetUp() override {
    input.Install(engine);
    input.Push(InputEvent::ScreenResize(kSize, kSize));
    GameObject* camera = engine.GetScene().CreateObject("Camera");
    auto* c = camera->AddComponent<Camera>();
    c->backgroundColor = kGrey;
    c->orthographic = true;
    c->orthographicSize = 1;
    camera->GetTransform().SetLocalPosition({0, 0, -5});
  }
  std::optional<PixelImage> Draw() {
    engine.RunFrames(1);
    RendererSettings settings;
    settings.models = &models;
    settings.icons = &icons;
    std::string error;
    auto image = RenderOffscreen(engine.GetScene(), kSize, kSize, error, settings);
    if (!image) reason = error;
    return image;
  }
  /// The pixel at (x, y) counted from the bottom left, as the UI counts.
  static Color At(const PixelImage& image, int x, int y) { return image.At(x, kSize - 1 - y); }

  Engine engine;
  Input input;
  ModelLibrary models;
  IconLibrary icons;
  std::string reason;
};

TEST_F(LibraryPictureTest, AModelDrawsEachPartInItsOwnColor) {
  // Facing the camera: a red cube on the left, a blue disc (turned to face us) on the right.
  models.Set("Pair", {{.primitive = "cube", .color = {1, 0, 0, 1}, .position = {-0.5f, 0, 0},
                       .scale = {0.6f, 0.6f, 0.6f}},
                      {.primitive = "disc", .color = {0, 0, 1, 1}, .position = {0.5f, 0, 0},
                       .rotationDeg = {90, 0, 0}, .scale = {0.6f, 0.05f, 0.6f}}});
  GameObject* object = engine.GetScene().CreateObject("Model");
  object->AddComponent<MeshRenderer>()->mesh = ModelMeshId("Pair");
  const auto image = Draw();
  if (!image) MB_SKIP_ONLY_WITHOUT_GL(reason);
  const Color left = At(*image, 50, 100), right = At(*image, 150, 100), middle = At(*image, 100, 100);
  EXPECT_GT(left.r, 0.4f);
  EXPECT_LT(left.b, 0.2f);
  EXPECT_GT(right.b, 0.4f);
  EXPECT_LT(right.r, 0.2f);
  EXPECT_TRUE(Near(middle, kGrey, 0.02f)) << "the parts keep their places";
}

TEST_F(LibraryPictureTest, AnIconImageDrawsItsShapesInTheLargestSquareOfItsRect) {
  IconData icon;
  icon.shapes = {{.shape = "rect", .color = {1, 0, 0, 1}, .center = {0.25f, 0.5f}, .size = {0.5f, 1}},
                 {.shape = "circle", .color = {0, 0, 1, 1}, .center = {0.75f, 0.75f}, .size = {0.4f, 0.4f}},
                 {.shape = "triangle", .color = {0, 1, 0, 1}, .center = {0.75f, 0.25f}, .size = {0.4f, 0.4f}}};
  icons.Set("Test", icon);
  GameObject* canvas = engine.GetScene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>(CanvasScaler{.mode = CanvasScaleMode::ConstantPixelSize});
  GameObject* holder = engine.GetScene().CreateObject("Icon", &canvas->GetTransform());
  // A wide rect: the icon takes the 200 x 200 square in its middle.
  holder->AddComponent<RectTransform>(RectLayout{.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                 .sizeDelta = {400, 200}});
  holder->AddComponent<Image>(Color::White())->SetSprite(IconSpriteId("Test"));
  const auto image = Draw();
  if (!image) MB_SKIP_ONLY_WITHOUT_GL(reason);
  auto at = [&](float u, float v) {
    return At(*image, static_cast<int>(u * kSize), static_cast<int>(v * kSize));
  };
  EXPECT_TRUE(Near(at(0.25f, 0.5f), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(at(0.75f, 0.75f), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(at(0.75f, 0.22f), {0, 1, 0, 1}));
  // The triangle points up: its top corners are empty, the circle leaves its box corner.
  EXPECT_TRUE(Near(at(0.6f, 0.4f), kGrey, 0.02f));
  EXPECT_TRUE(Near(at(0.9f, 0.4f), kGrey, 0.02f));
  EXPECT_TRUE(Near(at(0.58f, 0.58f), kGrey, 0.02f));
}

}  // namespace
}  // namespace mb
