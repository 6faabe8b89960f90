/*
 * Shows the glyph of its owner's color as scene or UI text. Update finds the owner, keeps it once
 * it has a game, works out a slot and rewrites the text only when that slot changes. It then moves
 * a bead's symbol towards the camera, or places a button's symbol for the kind of level. While the
 * symbols are switched off it clears the text and sleeps.
 */
#include "src/ui/ColorSymbolController.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/ColorSymbols.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

/// How far out from a bead's centre its symbol sits, in bead diameters: just over its
/// surface, so that the bead itself never hides it.
constexpr float kLift = 0.56f;

}  // namespace

// Leaves buttonEntry at -1, so the owner will be looked up from `parent`.
ColorSymbolController* ColorSymbolController::AddInScene(Scene& scene, Transform& parent, Vec3 local,
                                                         float characterSize) {
  GameObject* object = scene.CreateObject("ColorSymbol", &parent);
  object->GetTransform().SetLocalPosition(local);
  auto* text = object->AddComponent<TextMesh>("");
  text->SetAnchor(TextAnchor::MiddleCenter);
  text->SetAlignment(TextAlignment::Center);
  text->SetCharacterSize(characterSize);
  text->SetColor(Color::White());
  text->SetOutlineColor(Color{0.08f, 0.08f, 0.12f, 1});
  text->SetOutlineWidth(0.09f);
  auto* symbol = object->AddComponent<ColorSymbolController>();
  symbol->mark = text;
  return symbol;
}

// A button entry is tested first, so a button never searches its parent. A parent that is neither
// bead nor compartment gives an owner without a game, and Update tries again next frame.
ColorSymbolController::Owner ColorSymbolController::FindOwner() const {
  Owner owner;
  const Transform* parent = GetTransform().GetParent();
  if (buttonEntry >= 0 || !parent) {
    owner.game = gameManager;
  } else if ((owner.ball = parent->GetGameObject().GetExactComponent<BallController>())) {
    owner.game = owner.ball->gameManager;
  } else if ((owner.home = parent->GetGameObject().GetExactComponent<HomeCompartmentController>())) {
    owner.game = owner.home->gameManager;
  }
  return owner;
}

// Needs owner.game, which Update checks first. With three final colors, button 2 gets the third
// and button 3 gets -1, so a spare button shows nothing.
int ColorSymbolController::Slot(const Owner& owner) const {
  const GameManager& game = *owner.game;
  if (owner.ball) return ColorSymbolSlot(game, owner.ball->ballColor, owner.ball->skinObject);
  if (owner.home) return ColorSymbolSlot(game, owner.home->ballColor, owner.home->skinObject);
  if (buttonEntry < 0) return -1;
  const auto k = static_cast<std::size_t>(buttonEntry);
  if (game.skinMode == SkinMode::Skin) {
    return k < game.finalSkinIdsInLevel.size()
               ? ColorSymbolSlot(game, BallColor::Blue, game.GetFinalSkinObject(buttonEntry))
               : -1;
  }
  return k < game.finalColorsInLevel.size() ? ColorSymbolSlot(game.ballColorsInLevel, game.finalColorsInLevel[k])
                                            : -1;
}

void ColorSymbolController::Update() {
  if (!ownerKnown_) {
    owner_ = FindOwner();
    ownerKnown_ = owner_.game != nullptr;
  }
  const Owner& owner = owner_;
  const int slot = owner.game && owner.game->colorBlindSymbols ? Slot(owner) : -1;
  if (slot != shownSlot_) Show(slot);
  // Comes after Show, so a glyph still on display is cleared before the updates stop.
  if (owner.game && !owner.game->colorBlindSymbols) {
    // Nothing to show until the switch turns the symbols on, and it wakes every symbol:
    // a thousand beads' symbols off cost the frame nothing.
    SleepUpdates();
    return;
  }
  if (owner.ball && slot >= 0) FaceCamera(*owner.ball, *owner.game);
  if (uiMark && slot >= 0) PlaceOnButton(owner.game->skinMode == SkinMode::Skin);
}

void ColorSymbolController::PlaceOnButton(bool skin) {
  if (placedSkin_ == (skin ? 1 : 0)) return;
  // Noted before the rect is looked up, so the work is done once per change of level kind, not
  // every frame.
  placedSkin_ = skin ? 1 : 0;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // Read once, before the first shrink; later reads could return the reduced size, and the way
  // back to the middle would be lost.
  if (middleFontSize_ == 0) middleFontSize_ = uiMark->GetFontSize();
  const Vec2 size = rect->GetSizeDelta();
  // A 100 by 100 button puts the symbol at (32, -32), towards the lower right, and a font size of
  // 40 becomes 30.
  rect->SetAnchoredPosition(skin ? Vec2{size.x * 0.32f, -size.y * 0.32f} : Vec2{0, 0});
  uiMark->SetFontSize(skin ? middleFontSize_ * 3 / 4 : middleFontSize_);
}

void ColorSymbolController::Show(int slot) {
  shownSlot_ = slot;
  const char* glyph = ColorSymbolGlyph(slot);
  if (mark) mark->SetText(glyph);
  if (uiMark) uiMark->SetText(glyph);
}

void ColorSymbolController::FaceCamera(const BallController& ball, const GameManager& game) {
  if (!game.mainCamera) return;
  const Vec3 center = ball.GetTransform().GetPosition();
  Vec3 toCamera = game.mainCamera->GetTransform().GetPosition() - center;
  const float length = std::sqrt(Dot(toCamera, toCamera));
  // A camera at the bead's centre gives no direction, and dividing by the length would blow up.
  if (length <= 1e-4f) return;
  const float diameter = std::fabs(ball.GetTransform().GetLossyScale().y);
  // At diameter 2 the symbol sits 1.12 from the centre, 0.12 beyond the radius. It is set every
  // frame because a rolling bead carries its child around.
  GetTransform().SetPosition(center + toCamera * (kLift * diameter / length));
}

void ColorSymbolController::RemapReferences(const CloneMap& map) {
  map.Remap(mark);
  map.Remap(uiMark);
  // The copied owner_ still points at the original's bead, so it must be looked up again; the two
  // resets below make the glyph and the placement be redone.
  ownerKnown_ = false;
  shownSlot_ = -1;
  placedSkin_ = -1;
}

}  // namespace mb
