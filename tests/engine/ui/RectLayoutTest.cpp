/*
 * Checks how canvas scale, anchors, pivots and transform scales combine into rectangles in screen
 * pixels. Two tables cover the scale factor for different screens and the world rectangles of a
 * panel with one child; a fixture with a half-size screen then covers reading and writing
 * positions and sizes. The tests build a bare scene without an engine and ask for results right
 * after changing a value, with no update step in between. Layout starts at the canvas, whose
 * factor turns canvas units into pixels, and passes down through each parent's rectangle and
 * scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace mb {
namespace {

// The tolerance is a hundredth of a pixel, enough for expected values that were rounded to two
// decimals.
void ExpectRectNear(const Rect& got, const Rect& want, const std::string& label) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << label;
  EXPECT_NEAR(got.y, want.y, 0.01f) << label;
  EXPECT_NEAR(got.width, want.width, 0.01f) << label;
  EXPECT_NEAR(got.height, want.height, 0.01f) << label;
}

struct CanvasScaleCase {
  const char* label;
  CanvasScaler scaler;
  Vec2 screen;
  float factor;
};

TEST(CanvasScaleTest, FactorForScreens) {
  const CanvasScaler byDefault;
  // 0 uses only the width ratio and 1 only the height ratio. The default lies halfway between
  // them.
  const CanvasScaler byWidth{.matchWidthOrHeight = 0};
  const CanvasScaler byHeight{.matchWidthOrHeight = 1};
  const CanvasScaler constant{.mode = CanvasScaleMode::ConstantPixelSize,
                              .constantScaleFactor = 2};
  // The default factor is the geometric mean of the two ratios to 1242 by 2688: for 540 by 1170
  // these are 0.434783 and 0.435268, giving 0.435025. A match of 7 counts as 1, and an empty
  // screen gives 1 instead of 0. The height floor only matters when the canvas would be shorter:
  // 1280 by 720 would be about 1370 units high, so the factor drops to 720 / 2100, while the
  // tablet has about 2110 units and keeps its own.
  const CanvasScaleCase cases[] = {
      {"reference screen", byDefault, {1242, 2688}, 1.0f},
      {"phone 540x1170", byDefault, {540, 1170}, 0.435025f},
      {"tablet 1536x2048", byDefault, {1536, 2048}, 0.970699f},
      {"tablet by width", byWidth, {1536, 2048}, 1.236715f},
      {"tablet by height", byHeight, {1536, 2048}, 0.761905f},
      {"match out of range clamps", CanvasScaler{.matchWidthOrHeight = 7}, {1536, 2048},
       0.761905f},
      {"constant pixel size", constant, {1536, 2048}, 2.0f},
      {"empty screen", byDefault, {0, 0}, 1.0f},
      {"landscape under a floor of height", CanvasScaler{.minimumHeight = 2100}, {1280, 720}, 720.0f / 2100},
      {"landscape without it", byDefault, {1280, 720}, 0.525407f},
      {"tablet above the floor", CanvasScaler{.minimumHeight = 2100}, {1536, 2048}, 0.970699f},
      {"phone above the floor", CanvasScaler{.minimumHeight = 2100}, {540, 1170}, 0.435025f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ComputeCanvasScale(c.scaler, c.screen), c.factor, 1e-5f) << c.label;
  }
}

struct LayoutCase {
  const char* label;
  Vec2 screen;          // canvas screen size, default scaler
  RectLayout parent;    // a panel on the canvas
  // Applied about the panel's pivot; it scales the panel's size as well as the offset and size of
  // the child.
  Vec3 parentScale;
  RectLayout child;     // an element in the panel
  Vec3 childScale;
  Rect parentRect;      // expected, screen pixels
  Rect childRect;
};

// With the anchors on opposite corners, `sizeDelta` is a difference from the parent's size, so
// zero fills the parent exactly.
constexpr RectLayout Stretch() {
  return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
}

TEST(RectLayoutTest, WorldRectsFromAnchorsPivotScaleAndCanvas) {
  const Vec3 one = Vec3::One();
  // In the stretched row the anchors span 1242 by 1344, and the negative `sizeDelta` takes off 40
  // and 20, leaving 1202 by 1324 at 20, 10. In the row with parent scale 0.5, the offset of 100
  // becomes 50 pixels, so the child's centre is at 671, 1344 and its 50 pixel box starts at 646,
  // 1319. The mirrored row grows left from its pivot at 621, so x is 521 and the width stays
  // positive.
  const LayoutCase cases[] = {
      {"centred 100x100 in a full panel", {1242, 2688}, Stretch(), one, RectLayout{}, one,
       {0, 0, 1242, 2688}, {571, 1294, 100, 100}},
      {"bottom-left anchor, pivot 0, offset",
       {1242, 2688}, Stretch(), one,
       {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
        .anchoredPosition = {10, 20}, .sizeDelta = {50, 40}},
       one, {0, 0, 1242, 2688}, {10, 20, 50, 40}},
      {"top-right anchor, pivot 1",
       {1242, 2688}, Stretch(), one,
       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
        .anchoredPosition = {-10, -10}, .sizeDelta = {100, 50}},
       one, {0, 0, 1242, 2688}, {1132, 2628, 100, 50}},
      {"stretched with margins",
       {1242, 2688}, Stretch(), one,
       {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 0.5f},
        .anchoredPosition = {0, 0}, .sizeDelta = {-40, -20}},
       one, {0, 0, 1242, 2688}, {20, 10, 1202, 1324}},
      {"panel bottom strip, child centred in it",
       {1242, 2688},
       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
        .anchoredPosition = {0, 100}, .sizeDelta = {0, 200}},
       one, RectLayout{}, one, {0, 100, 1242, 200}, {571, 150, 100, 100}},
      {"child scale 2 grows about its pivot",
       {1242, 2688}, Stretch(), one,
       {.pivot = {0, 0}, .anchoredPosition = {0, 0}, .sizeDelta = {100, 100}},
       {2, 2, 1}, {0, 0, 1242, 2688}, {621, 1344, 200, 200}},
      {"parent scale 0.5 about the centre scales the child's offset too",
       {1242, 2688}, RectLayout{.sizeDelta = {400, 400}}, {0.5f, 0.5f, 1},
       {.anchoredPosition = {100, 0}, .sizeDelta = {100, 100}}, one,
       {521, 1244, 200, 200}, {646, 1319, 50, 50}},
      {"mirrored x scale keeps a positive width",
       {1242, 2688}, Stretch(), one,
       {.pivot = {0, 0.5f}, .sizeDelta = {100, 100}}, {-1, 1, 1},
       {0, 0, 1242, 2688}, {521, 1294, 100, 100}},
      {"phone canvas: units are 0.435 px",
       {540, 1170}, Stretch(), one,
       {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
        .anchoredPosition = {100, 100}, .sizeDelta = {200, 100}},
       one, {0, 0, 540, 1170}, {43.5025f, 43.5025f, 87.005f, 43.5025f}},
      {"tablet canvas: top-centre bar keeps its canvas size",
       {1536, 2048}, Stretch(), one,
       {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
        .anchoredPosition = {0, 0}, .sizeDelta = {1000, 100}},
       one, {0, 0, 1536, 2048}, {282.65f, 1950.93f, 970.70f, 97.07f}},
  };
  for (const auto& c : cases) {
    // Each row gets a fresh scene, so no scale or screen size carries over from the row before.
    Scene scene;
    GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>()->SetScreenSize(c.screen);
    GameObject* panel = scene.CreateObject("Panel", &root->GetTransform());
    panel->AddComponent<RectTransform>(c.parent);
    // Scale belongs to the object's Transform and not to the RectLayout, so it is set separately.
    panel->GetTransform().SetLocalScale(c.parentScale);
    GameObject* child = scene.CreateObject("Child", &panel->GetTransform());
    auto* rect = child->AddComponent<RectTransform>(c.child);
    child->GetTransform().SetLocalScale(c.childScale);

    ExpectRectNear(panel->GetComponent<RectTransform>()->GetWorldRect(), c.parentRect,
                   std::string(c.label) + " (parent)");
    ExpectRectNear(rect->GetWorldRect(), c.childRect, c.label);
  }
}

class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() {
    GameObject* root = scene.CreateObject("Canvas");
    canvas = root->AddComponent<Canvas>();
    canvas->SetScreenSize({621, 1344});  // half the reference: factor 0.5
    GameObject* panelObject = scene.CreateObject("Panel", &root->GetTransform());
    panel = panelObject->AddComponent<RectTransform>(
        RectLayout{.anchoredPosition = {100, 0}, .sizeDelta = {600, 600}});
    // Scale 2 cancels the canvas factor of 0.5, so one unit inside the panel is one pixel. The
    // panel covers 60.5 to 660.5 across and 372 to 972 up, and the numbers in the tests below
    // follow from that.
    panelObject->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* buttonObject = scene.CreateObject("Button", &panelObject->GetTransform());
    button = buttonObject->AddComponent<RectTransform>(
        RectLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                   .anchoredPosition = {0, 30}, .sizeDelta = {-100, 80}});
  }
  Scene scene;
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* button = nullptr;
};

TEST_F(RectTransformTest, WorldPositionIsThePivotInPixels) {
  // Panel pivot: screen centre + 100 units * 0.5 px. Button pivot: the panel's bottom edge
  // (300 panel units below its pivot) plus 30, each panel unit 1 px (0.5 * 2).
  EXPECT_EQ(panel->GetWorldPosition(), (Vec2{360.5f, 672}));
  EXPECT_EQ(button->GetWorldPosition(), (Vec2{360.5f, 402}));
  // The size is in the button's own units: the panel's width of 600 less 100, and 80 as given.
  EXPECT_EQ(button->GetSize(), (Vec2{500, 80}));
}

TEST_F(RectTransformTest, SetWorldPositionRoundTripsThroughScaledParents) {
  button->SetWorldPosition({300, 500});
  EXPECT_NEAR(button->GetWorldPosition().x, 300, 1e-3f);
  EXPECT_NEAR(button->GetWorldPosition().y, 500, 1e-3f);
  // The anchor point is the middle of the panel's bottom edge, 360.5, 372, so the anchored
  // position is 300 - 360.5 and 500 - 372.
  EXPECT_NEAR(button->GetAnchoredPosition().x, -60.5f, 1e-3f);
  EXPECT_NEAR(button->GetAnchoredPosition().y, 128, 1e-3f);
}

TEST_F(RectTransformTest, MovingByWorldHeightMatchesTheScreen) {
  // The game slides a button down by its own height in screen pixels.
  const float height = button->GetWorldRect().height;
  const Vec2 before = button->GetWorldPosition();
  button->SetWorldPosition(before - Vec2{0, height});
  // The button's pivot is on its bottom edge, so the old position is also the old bottom, and the
  // new top must meet it.
  EXPECT_NEAR(button->GetWorldRect().y + height, before.y, 1e-3f);
}

TEST_F(RectTransformTest, SetSizeKeepsAnchors) {
  button->SetSize({200, 50});
  EXPECT_EQ(button->GetSize(), (Vec2{200, 50}));
  // Across, the anchors span the panel's 600 units, so a width of 200 is stored as -400. The
  // vertical anchors coincide, so the height is stored as it is.
  EXPECT_EQ(button->GetSizeDelta(), (Vec2{-400, 50}));
  EXPECT_EQ(button->GetAnchorMax(), (Vec2{1, 0}));
}

TEST_F(RectTransformTest, CanvasFollowsScreenChanges) {
  EXPECT_EQ(canvas->GetScaleFactor(), 0.5f);
  EXPECT_EQ(canvas->GetSize(), (Vec2{1242, 2688}));
  canvas->SetScreenSize({1242, 2688});
  // At factor 1 the offset of 100 units is worth 100 pixels: 621 + 100. The panel follows without
  // being touched.
  EXPECT_EQ(panel->GetWorldPosition(), (Vec2{721, 1344}));
  EXPECT_EQ(panel->GetRootCanvas(), canvas);
}

TEST_F(RectTransformTest, PlainObjectsBetweenElementsOnlyScale) {
  GameObject* group = scene.CreateObject("Group", &panel->GetTransform());
  group->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  group->GetTransform().SetLocalPosition({999, 999, 0});  // not used by layout
  GameObject* icon = scene.CreateObject("Icon", &group->GetTransform());
  auto* rect = icon->AddComponent<RectTransform>(RectLayout{.sizeDelta = {100, 100}});
  // The icon is centred on the panel's rectangle, as if the group were not there, at 360.5, 672.
  // Only the group's scale counts: 100 units * 0.5 = 50 pixels.
  EXPECT_EQ(rect->GetWorldRect(), (Rect{335.5f, 647, 50, 50}));
}

TEST(RectLayoutNoCanvasTest, WithoutCanvasLayoutStartsAtTheScreenOrigin) {
  Scene scene;
  GameObject* object = scene.CreateObject("Loose");
  auto* rect = object->AddComponent<RectTransform>(
      RectLayout{.pivot = {0, 0}, .anchoredPosition = {5, 6}, .sizeDelta = {10, 10}});
  // The default anchors are at the parent's centre, so a corner at exactly 5, 6 shows that the
  // missing parent counts as an empty rectangle at the origin, with one pixel for each unit.
  EXPECT_EQ(rect->GetWorldRect(), (Rect{5, 6, 10, 10}));
  EXPECT_EQ(rect->GetRootCanvas(), nullptr);
}

TEST(RectLayoutNoCanvasTest, NestedCanvasIsLaidOutAsAnElement) {
  Scene scene;
  GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* inner = scene.CreateObject("Inner", &root->GetTransform());
  inner->AddComponent<Canvas>();
  auto* rect = inner->AddComponent<RectTransform>(
      RectLayout{.pivot = {0, 0}, .anchoredPosition = {0, 0}, .sizeDelta = {10, 10}});
  // The corner lies at the outer canvas's centre and the size stays 10, so the inner canvas
  // neither fills the screen nor applies a second scale.
  EXPECT_EQ(rect->GetWorldRect(), (Rect{621, 1344, 10, 10}));
  EXPECT_FALSE(inner->GetComponent<Canvas>()->IsRootCanvas());
}

}  // namespace
}  // namespace mb
