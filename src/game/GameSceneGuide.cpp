// The tutorial guide of the game scene: a pointing hand and a hint for each of its three
// steps, placed so that they point at what the player must do without covering the board.
// Positions are reference pixels of the 1242 x 2688 canvas.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/IconData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameSceneParts.h"
#include "src/game/GameSceneUi.h"
#include "src/ui/GuideHandController.h"
#include "src/ui/Guide_scr.h"

namespace mb {
namespace {

constexpr const char* kHandIcon = "guide/hand";
constexpr const char* kRingIcon = "guide/ring";
constexpr Vec2 kBottom{0.5f, 0}, kCenter{0.5f, 0.5f};
constexpr Color kOutline{0.12f, 0.14f, 0.22f, 1};
constexpr Color kGlove = Color::White();
constexpr Color kCuff{0.98f, 0.62f, 0.16f, 1};
constexpr Color kHintBackground{0.1f, 0.12f, 0.2f, 0.72f};
/// The fingertip in the hand icon's unit square.
constexpr Vec2 kFingertip{0.40f, 0.95f};
constexpr float kHandSize = 200;
/// The hints sit above the color buttons; the camera keeps the board above them.
constexpr float kHintHeight = 540;
/// Where the color buttons' row is, before a layout shows.
constexpr Vec2 kButtonRow{0, 260};

constexpr const char* kPickColorHint = "点击按钮选择颜色";
constexpr const char* kGatherHint = "拖动磁铁，让光圈罩住同色珠子";
constexpr const char* kDropHint = "松开手指，珠子落进同色格子";

using Aim = std::function<bool(GuideHandAim& aim)>;

struct Step {
  const char* hint;
  Aim aim;  ///< empty: the hand taps the first color button
};

/// The point at the tube's height right over `floor`. The tube travels at its height, and a
/// camera looking down at a slant shows the tube over a spot well off that spot's own
/// picture: a glide to the spot's picture would leave the tube short of it.
Vec3 OverAtTubeHeight(const MagTubeController& tube, Vec3 floor) {
  return {floor.x, tube.GetTransform().GetPosition().y, floor.z};
}

/// Fallen below the board or carried back over it: not there to gather until it lands.
bool OnItsWayBack(const BallController& ball) { return ball.belowBoardSince >= 0 || ball.ballIsReturningToBoard; }

/// A bead of the tube's kind that lies on the board, neither home nor in the tube.
bool LooseOfTube(const BallController* ball, const MagTubeController& tube) {
  return ball && !ball->isHome && !ball->captured && !OnItsWayBack(*ball) && tube.Matches(*ball);
}

/// From the tube to the loose bead of its kind nearest the middle of them all (a bead, not
/// the empty board between two heaps): drag the tube there. The hand glides beside them, so
/// that the tube to be dragged stays in sight.
bool TubeToItsBeads(const GameManager& game, GuideHandAim& aim) {
  const MagTubeController* tube = game.magTube;
  if (!tube) return false;
  Vec3 sum;
  int count = 0;
  for (const BallController* ball : game.balls) {
    if (!LooseOfTube(ball, *tube)) continue;
    sum = sum + ball->GetTransform().GetPosition();
    ++count;
  }
  if (count == 0) return false;
  const Vec3 middle = sum * (1.0f / static_cast<float>(count));
  const BallController* nearest = nullptr;
  float nearestDistance = 0;
  for (const BallController* ball : game.balls) {
    if (!LooseOfTube(ball, *tube)) continue;
    const float distance = Distance(ball->GetTransform().GetPosition(), middle);
    if (nearest && distance >= nearestDistance) continue;
    nearest = ball;
    nearestDistance = distance;
  }
  aim = {.from = tube->GetTransform().GetPosition(), .to = OverAtTubeHeight(*tube, nearest->GetTransform().GetPosition()),
         .hint = kGatherHint, .aside = true};
  return true;
}

/// While the tube holds beads: from the tube to the compartment of their kind, carry them
/// there and let go. The hand glides beside the tube, which keeps its beads and count in
/// sight, and beside the compartment, whose percentage then shows them come home.
bool TubeToItsCompartment(const GameManager& game, GuideHandAim& aim) {
  const MagTubeController* tube = game.magTube;
  if (!tube || !game.board || !tube->HoldsBeads()) return false;
  for (const HomeCompartmentController* home : game.board->homeCompartments) {
    if (!home || !home->homeEnabled) continue;
    const bool sameKind = game.skinMode == SkinMode::Skin ? home->skinObject == tube->skinObject
                                                          : home->ballColor == tube->ballColor;
    if (!sameKind) continue;
    aim = {.from = tube->GetTransform().GetPosition(), .to = OverAtTubeHeight(*tube, home->GetTransform().GetPosition()),
           .hint = kDropHint, .aside = true};
    return true;
  }
  return false;
}

/// Some bead of the kind of button `entry` is still out of its compartment.
bool EntryNeedsBeads(const GameManager& game, int entry) {
  for (const BallController* ball : game.balls) {
    if (!ball || ball->isHome) continue;
    const bool sameKind = game.skinMode == SkinMode::Skin ? ball->skinObject == game.GetFinalSkinObject(entry)
                                                          : ball->ballColor == game.finalColorsInLevel[static_cast<std::size_t>(entry)];
    if (sameKind) return true;
  }
  return false;
}

/// Button `entry` selects the tube's own kind.
bool EntryIsTubes(const GameManager& game, int entry) {
  const MagTubeController* tube = game.magTube;
  if (!tube) return false;
  return game.skinMode == SkinMode::Skin ? tube->skinObject == game.GetFinalSkinObject(entry)
                                         : tube->ballColor == game.finalColorsInLevel[static_cast<std::size_t>(entry)];
}

/// With nothing of the tube's kind left to carry: tap the button of another kind that still
/// needs beads, the first of them in the row (the tube's own only when no other does: its
/// last beads may be on their way back).
bool TapAnotherColor(const GameManager& game, GuideHandAim& aim) {
  if (game.currentUiButtonConfigID < 0 ||
      static_cast<std::size_t>(game.currentUiButtonConfigID) >= game.uiButtonConfigs.size()) {
    return false;
  }
  const UIButtonConfig& layout = game.uiButtonConfigs[static_cast<std::size_t>(game.currentUiButtonConfigID)];
  const std::size_t entries = game.skinMode == SkinMode::Skin ? game.finalSkinIdsInLevel.size()
                                                              : game.finalColorsInLevel.size();
  for (const bool tubesOwn : {false, true}) {
    for (std::size_t n = 0; n < entries && n < layout.buttons.size(); ++n) {
      const int entry = static_cast<int>(n);
      if (!layout.buttons[n] || EntryIsTubes(game, entry) != tubesOwn || !EntryNeedsBeads(game, entry)) continue;
      const auto* button = layout.buttons[n]->GetGameObject().GetComponent<RectTransform>();
      if (!button || !button->GetGameObject().IsActiveInHierarchy()) continue;
      aim = {.tap = button, .from = {}, .to = {}, .hint = kPickColorHint};
      return true;
    }
  }
  return false;
}

/// What helps the player now, the step's own move first: the next of `moves` that has
/// something to show. The tube's kind is done when it has neither loose nor held beads, and
/// then only another color helps.
Aim FirstThatHelps(const GameManager& game, std::vector<bool (*)(const GameManager&, GuideHandAim&)> moves) {
  return [&game, moves](GuideHandAim& aim) {
    for (const auto move : moves) {
      if (move(game, aim)) return true;
    }
    return TapAnotherColor(game, aim);
  };
}

IconShapeData Shape(const char* shape, Color color, Vec2 center, Vec2 size, float rotation = 0) {
  return {.shape = shape, .color = color, .center = center, .size = size, .rotationDeg = rotation};
}

/// A gloved hand pointing up, drawn as an outline pass and a fill pass of the same shapes.
IconData HandIcon() {
  struct Part { const char* shape; Vec2 center; Vec2 size; float rotation; };
  const Part parts[] = {
      {"roundrect", {0.52f, 0.33f}, {0.50f, 0.42f}, 0},   // palm
      {"line", {0.40f, 0.71f}, {0.48f, 0.17f}, 90},       // index finger, round at the tip
      {"roundrect", {0.55f, 0.53f}, {0.15f, 0.20f}, 0},   // folded fingers
      {"roundrect", {0.68f, 0.50f}, {0.14f, 0.18f}, 0},
      {"line", {0.26f, 0.40f}, {0.28f, 0.13f}, 55},       // thumb
  };
  IconData icon;
  for (const Part& p : parts) icon.shapes.push_back(Shape(p.shape, kOutline, p.center, p.size + Vec2{0.06f, 0.06f}, p.rotation));
  icon.shapes.push_back(Shape("rect", kOutline, {0.53f, 0.08f}, {0.48f, 0.16f}));
  for (const Part& p : parts) icon.shapes.push_back(Shape(p.shape, kGlove, p.center, p.size, p.rotation));
  icon.shapes.push_back(Shape("rect", kCuff, {0.53f, 0.08f}, {0.42f, 0.11f}));
  return icon;
}

IconData RingIcon() {
  IconData icon;
  icon.shapes.push_back(Shape("ring", Color::White(), {0.5f, 0.5f}, {1, 1}));
  return icon;
}

Image* Picture(Scene& scene, const std::string& name, Transform* parent, const RectLayout& layout,
               Color color, const std::string& sprite) {
  Image* image = ui::AddImage(ui::Element(scene, name, parent, layout), color, sprite);
  image->SetRaycastTarget(false);  // the guide never takes a tap meant for the game
  return image;
}

/// The hand of one step: a small element at the fingertip, so that the hand presses and
/// scales about the point it shows; the picture and the tap ring hang from it.
GameObject* Hand(Scene& scene, Transform* guide, int index, const Step& step, Camera* camera) {
  const RectLayout at{.anchorMin = kBottom, .anchorMax = kBottom, .pivot = kCenter,
                      .anchoredPosition = kButtonRow, .sizeDelta = {10, 10}};
  GameObject* hand = ui::Hidden(ui::Element(scene, "GuideHand" + std::to_string(index), guide, at));
  Image* ring = Picture(scene, "Ring", &hand->GetTransform(), ui::At(kCenter, {0, 0}, {150, 150}),
                        Color{1, 1, 1, 0.9f}, IconSpriteId(kRingIcon));
  const Vec2 offset = (Vec2{0.5f, 0.5f} - kFingertip) * kHandSize;
  Picture(scene, "Picture", &hand->GetTransform(), ui::At(kCenter, offset, {kHandSize, kHandSize}),
          Color::White(), IconSpriteId(kHandIcon));
  auto* motion = hand->AddComponent<GuideHandController>();
  motion->from = motion->to = kButtonRow;
  motion->ring = ring;
  motion->aim = step.aim;
  motion->camera = camera;
  return hand;
}

/// The hint of one step: a short instruction on a dark pill under the board.
GameObject* Hint(Scene& scene, Transform* guide, int index, const char* text) {
  Image* pill = Picture(scene, "GuideHint" + std::to_string(index), guide,
                        ui::At(kBottom, {0, kHintHeight}, {900, 120}), kHintBackground, "panel");
  ui::AddText(ui::Element(scene, "Label", &pill->GetTransform(), ui::Fill()), text, 60);
  return ui::Hidden(&pill->GetGameObject());
}

}  // namespace

void AddGuideIcons(IconLibrary& icons) {
  icons.Set(kHandIcon, HandIcon());
  icons.Set(kRingIcon, RingIcon());
}

Guide_scr* BuildGuide(Scene& scene, const GameManager& game, Transform* canvas, PrefStore& store) {
  // Built asleep, so that it wakes with its store in place (and hides itself at once when
  // the guide has been finished before).
  GameObject* object = ui::Hidden(ui::Element(scene, "Guide", canvas, ui::Fill()));
  auto* guide = object->AddComponent<Guide_scr>();
  guide->prefs = &store;
  // Step 0 taps the first color button of whichever layout shows; the other two follow the
  // tube and the beads wherever the camera shows them.
  // The second gathers more while there are loose beads of the tube's kind, the third
  // carries while the tube holds some; each falls back on the other and, with the tube's
  // kind all home, on tapping another color, and its hint says what its hand shows.
  const Step steps[3] = {
      {kPickColorHint, {}},
      {kGatherHint, FirstThatHelps(game, {TubeToItsBeads, TubeToItsCompartment})},
      {kDropHint, FirstThatHelps(game, {TubeToItsCompartment, TubeToItsBeads})},
  };
  for (int i = 0; i < 3; ++i) {
    GameObject* hand = Hand(scene, &object->GetTransform(), i, steps[i], game.mainCamera);
    guide->guideAnimations.push_back(hand);
    guide->guideImgs.push_back(Hint(scene, &object->GetTransform(), i, steps[i].hint));
    hand->GetComponent<GuideHandController>()->hint = guide->guideImgs.back()->GetComponentInChildren<Text>(true);
  }
  auto* tapping = guide->guideAnimations[0]->GetComponent<GuideHandController>();
  for (const UIButtonConfig& layout : game.uiButtonConfigs) {
    if (!layout.buttons.empty() && layout.buttons[0]) {
      tapping->tapTargets.push_back(layout.buttons[0]->GetGameObject().GetComponent<RectTransform>());
    }
  }
  object->SetActive(true);
  return guide;
}

}  // namespace mb
