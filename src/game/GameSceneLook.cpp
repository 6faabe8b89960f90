#include "src/game/GameSceneLook.h"

#include <cmath>
#include <string>

#include "engine/core/IconData.h"
#include "engine/core/Math.h"

namespace mb::look {
namespace {

IconShapeData Shape(const char* shape, Color color, Vec2 center, Vec2 size, float rotation = 0) {
  return IconShapeData{.shape = shape, .color = color, .center = center, .size = size, .rotationDeg = rotation};
}

// A white ring inside a dark one: one of the two stands out on any background.
IconData ButtonRing() {
  IconData icon;
  icon.shapes.push_back(Shape("ring", Color{0.08f, 0.1f, 0.18f, 0.55f}, {0.5f, 0.5f}, {1, 1}));
  icon.shapes.push_back(Shape("ring", Color::White(), {0.5f, 0.5f}, {0.9f, 0.9f}));
  return icon;
}

// A round badge with a play triangle: "this pays after a video".
IconData VideoMark() {
  IconData icon;
  icon.shapes.push_back(Shape("circle", Color::White(), {0.5f, 0.5f}, {1, 1}));
  icon.shapes.push_back(Shape("triangle", Color{0.2f, 0.62f, 0.3f, 1}, {0.56f, 0.5f}, {0.42f, 0.44f}, -90));
  return icon;
}

// Drawn over the gift's filling body: the lid, the ribbon across it and the bow on top.
IconData GiftRibbon() {
  const Color ribbon{1.0f, 0.84f, 0.25f, 1};
  const Color lid{0.8f, 0.16f, 0.24f, 1};
  IconData icon;
  icon.shapes.push_back(Shape("roundrect", lid, {0.5f, 0.9f}, {1.3f, 0.24f}));
  icon.shapes.push_back(Shape("rect", ribbon, {0.5f, 0.45f}, {0.18f, 0.9f}));
  icon.shapes.push_back(Shape("rect", ribbon, {0.5f, 0.9f}, {0.2f, 0.24f}));
  icon.shapes.push_back(Shape("ellipse", ribbon, {0.36f, 1.1f}, {0.3f, 0.18f}, 25));
  icon.shapes.push_back(Shape("ellipse", ribbon, {0.64f, 1.1f}, {0.3f, 0.18f}, -25));
  icon.shapes.push_back(Shape("circle", Color{0.95f, 0.7f, 0.15f, 1}, {0.5f, 1.06f}, {0.12f, 0.12f}));
  return icon;
}

// Twelve rays narrowing toward the middle, round a soft glow.
IconData Sunrays() {
  IconData icon;
  icon.shapes.push_back(Shape("circle", Color{1, 1, 1, 0.35f}, {0.5f, 0.5f}, {0.5f, 0.5f}));
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kRays;
    const float a = degrees * kDegToRad;
    const Vec2 at{0.5f + 0.29f * std::cos(a), 0.5f + 0.29f * std::sin(a)};
    // A triangle points up unturned; turned by the ray's angle + 90 its point faces the middle.
    icon.shapes.push_back(Shape("triangle", Color{1, 1, 1, 0.7f}, at, {0.11f, 0.42f}, degrees + 90));
  }
  return icon;
}

}  // namespace

void AddLookIcons(IconLibrary& icons) {
  icons.Set(kButtonRingIcon, ButtonRing());
  icons.Set(kVideoIcon, VideoMark());
  icons.Set(kGiftRibbonIcon, GiftRibbon());
  icons.Set(kSunraysIcon, Sunrays());
}

}  // namespace mb::look
