#include "src/board/BoardController.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "src/board/BallController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

/// A bead whose centre is this far below the top of the floor has left the board.
constexpr float kLostDepth = 2;
/// Seconds a bead stays below the board before it is sent back: longer than the floor
/// surface's own wait after a contact.
constexpr float kLostGrace = 1.5f;

bool Contains(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

void BoardController::RemapReferences(const CloneMap& map) {
  map.RemapAll(homeCompartments);
  map.RemapAll(DropPoints);
  map.RemapAll(boardMeshes);
  map.Remap(magTubeStartPosition);
  map.RemapAll(transparentMeshes);
}

void BoardController::InitBoard(GameManager* gm, Color color) {
  gameManager = gm;
  lostBeadsReturned = 0;
  if (!gm) return;
  gm->ballDropPoints = DropPoints;
  boardColor = color;
  for (std::size_t n = 0; n < homeCompartments.size(); ++n) {
    InitCompartment(*gm, static_cast<int>(n));
  }
  for (MeshRenderer* m : boardMeshes) m->GetMaterial().mainColor = boardColor;
  if (gm->enableTransparentDividers) {
    for (MeshRenderer* m : transparentMeshes) m->SetSharedMaterial(gm->transparentDividerMaterial);
  }
}

void BoardController::InitCompartment(GameManager& gm, int index) {
  HomeCompartmentController* home = homeCompartments[static_cast<std::size_t>(index)];
  if (!home) return;
  // A compartment the level leaves out (hidden or disabled) may still take beads on its drop
  // points, as the drop counter visits every compartment: every level stacks them from the
  // drop points again, not on from where the last level on this board left off.
  home->currentDropPointIndex = 0;
  home->dropPointStackCount = 0;
  const bool skin = gm.skinMode == SkinMode::Skin;
  const auto n = static_cast<std::size_t>(index);
  const std::size_t entries = skin ? gm.skinIdsInLevel.size() : gm.ballColorsInLevel.size();
  if (n >= entries) {
    home->GetGameObject().SetActive(false);
    return;
  }
  const bool excluded = skin ? Contains(gm.skinIdsToExclude, gm.skinIdsInLevel[n])
                             : Contains(gm.ColorIndexesToExclude, index);
  if (excluded) {
    home->DisableHomeCompartment();
    return;
  }
  home->GetGameObject().SetActive(true);
  if (skin) {
    home->InitHomeCompartment(&gm, gm.skinMode, BallColor::White,
                              gm.GetPackSkinObject(gm.skinIdsInLevel[n]), rotating);
  } else {
    home->InitHomeCompartment(&gm, gm.skinMode, gm.ballColorsInLevel[n],
                              SkinObject::NonSkinObject, rotating);
  }
  home->ShowCountText(!gm.hideTextForAds);
}

void BoardController::HideCountTexts() {
  for (HomeCompartmentController* home : homeCompartments) {
    if (home) home->ShowCountText(false);
  }
}

// No bead is lost for good: one below the board (pushed through its floor, fallen off its
// edge into nothing, or onto the floor surface while too young for the surface to send it
// back) is carried back as an escaped bead is, on every board. The floor surface has the
// first say (it waits a second after a contact), so a bead is sent back only when it has
// been below for longer than that. A bead resting on the board lies above its floor.
void BoardController::FixedUpdate() {
  if (!gameManager || gameManager->board != this) return;
  const auto now = static_cast<float>(GetEngine().GetTime().time);
  const float lostBelow = LostBelow();  // once a step, not once a bead
  for (BallController* ball : gameManager->balls) {
    if (ball->ballIsReturningToBoard || !(ball->GetTransform().GetPosition().y < lostBelow)) {
      ball->belowBoardSince = -1;
      continue;
    }
    if (ball->belowBoardSince < 0) ball->belowBoardSince = now;
    if (now - ball->belowBoardSince < kLostGrace) continue;
    ball->ReturnBallToBoard(0);
    if (ball->ballIsReturningToBoard) ++lostBeadsReturned;
  }
}

float BoardController::LostBelow() const { return GetTransform().GetPosition().y - kLostDepth; }

bool BoardController::IsBelowBoard(const BallController& ball) const {
  return ball.GetTransform().GetPosition().y < LostBelow();
}

void BoardController::Update() {
  if (!rotating) return;
  GetTransform().Rotate(Vec3::Up(), rotationSpeed * GetEngine().GetTime().deltaTime);
}

}  // namespace mb
