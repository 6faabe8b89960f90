/*
 * Turns the scene into plain values the player can plan with. `See` rebuilds the view from the
 * game objects, and the queries answer from those copies until the next `See`. Beads, compartments
 * and the tube carry a kind number that is a color or a skin object depending on the level's mode,
 * so numbers from the two modes must not be mixed. Missing or inactive objects leave default
 * entries or none.
 */
#include "app/autoplay/BoardView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

// Drops the height before normalizing, so a tilted axis still gives a unit direction across the
// board.
Vec3 Flat(Vec3 v) { return Vec3{v.x, 0, v.z}.Normalized(); }

int KindOf(const BallController& ball, bool skinLevel) {
  return skinLevel ? static_cast<int>(ball.skinObject) : static_cast<int>(ball.ballColor);
}

int KindOf(const HomeCompartmentController& home, bool skinLevel) {
  return skinLevel ? static_cast<int>(home.skinObject) : static_cast<int>(home.ballColor);
}

/// The compartment's colored floor plate: its middle, its sides and its extent.
CompartmentSeen SeeCompartmentFloor(const HomeCompartmentController& home) {
  CompartmentSeen seen;
  const Transform* plate = nullptr;
  if (!home.colorMeshes.empty() && home.colorMeshes.front()) {
    plate = &home.colorMeshes.front()->GetTransform();
  }
  const Transform& t = plate ? *plate : home.GetTransform();
  seen.center = home.GetTransform().GetPosition();
  seen.across = Flat(t.GetRight());
  seen.along = Flat(t.GetForward());
  // The plate's world scale serves as its size, which fits a mesh one unit wide; without a plate
  // the box collider's size times the scale is used, and failing that the scale alone.
  Vec3 size = t.GetLossyScale();
  if (!plate) {
    if (const auto* box = home.GetGameObject().GetComponent<BoxCollider>()) {
      size = Scale(box->GetSize(), t.GetLossyScale());
    }
  }
  // Mirrored objects have a negative scale, hence the absolute values: a size of (-4, 1, 2) gives
  // half extents 2 and 1.
  seen.halfSize = {std::fabs(size.x) / 2, std::fabs(size.z) / 2};
  return seen;
}

}  // namespace

// Measures along the compartment's own axes, so a turned one works too. With a half side of 2 and
// an inset of 0.5, an offset of 1.5 is covered and 1.6 is not.
bool CompartmentSeen::Covers(Vec3 p, float inset) const {
  const Vec3 d = p - center;
  return std::fabs(Dot(d, across)) <= halfSize.x - inset && std::fabs(Dot(d, along)) <= halfSize.y - inset;
}

void BoardView::See(const GameManager& game) {
  // Set first, since the readers below pick color or skin object by it.
  skinLevel_ = game.skinMode == SkinMode::Skin;
  SeeBeads(game);
  SeeCompartments(game);
  SeeTube(game);
  SeeFloor(game);
}

void BoardView::SeeFloor(const GameManager& game) {
  floor_ = FloorSeen{};
  if (!game.board || game.board->boardMeshes.empty() || !game.board->boardMeshes.front()) return;
  const Transform& t = game.board->boardMeshes.front()->GetTransform();
  const Vec3 size = t.GetLossyScale();
  floor_.present = true;
  floor_.center = t.GetPosition();
  floor_.across = Flat(t.GetRight());
  floor_.along = Flat(t.GetForward());
  floor_.halfSize = {std::fabs(size.x) / 2, std::fabs(size.z) / 2};
}

Vec3 BoardView::KeepOnFloor(Vec3 p, float inset) const {
  if (!floor_.present) return p;
  const Vec3 d = p - floor_.center;
  // `clamp` needs a low bound not above the high one, so the range stops at zero, and an inset
  // larger than the half side pins the point to the center line. With half side 3 and inset 0.5,
  // an offset of 4 becomes 2.5.
  const float hx = std::max(0.0f, floor_.halfSize.x - inset);
  const float hz = std::max(0.0f, floor_.halfSize.y - inset);
  const float x = std::clamp(Dot(d, floor_.across), -hx, hx);
  const float z = std::clamp(Dot(d, floor_.along), -hz, hz);
  const Vec3 inside = floor_.center + floor_.across * x + floor_.along * z;
  return {inside.x, p.y, inside.z};
}

void BoardView::SeeBeads(const GameManager& game) {
  const Transform* tube = game.magTube ? &game.magTube->GetTransform() : nullptr;
  beads_.clear();
  for (const BallController* ball : game.balls) {
    BeadSeen seen;
    if (!ball || !ball->GetGameObject().IsActiveInHierarchy()) {
      // An empty entry holds the slot, so indexes kept in a route still name the same beads.
      beads_.push_back(seen);
      continue;
    }
    seen.present = true;
    seen.position = ball->GetTransform().GetPosition();
    seen.kind = KindOf(*ball, skinLevel_);
    seen.home = ball->isHome;
    seen.returning = ball->ballIsReturningToBoard;
    seen.lifted = tube && ball->GetTransform().GetParent() == tube;
    beads_.push_back(seen);
  }
}

void BoardView::SeeCompartments(const GameManager& game) {
  compartments_.clear();
  kinds_.clear();
  if (skinLevel_) {
    for (std::size_t i = 0; i < game.finalSkinIdsInLevel.size(); ++i) {
      kinds_.push_back(static_cast<int>(game.GetFinalSkinObject(static_cast<int>(i))));
    }
  } else {
    for (BallColor color : game.finalColorsInLevel) kinds_.push_back(static_cast<int>(color));
  }
  if (!game.board) return;
  for (const HomeCompartmentController* home : game.board->homeCompartments) {
    if (!home || !home->GetGameObject().IsActiveInHierarchy()) continue;
    CompartmentSeen seen = SeeCompartmentFloor(*home);
    seen.kind = KindOf(*home, skinLevel_);
    seen.enabled = home->homeEnabled;
    compartments_.push_back(seen);
  }
}

void BoardView::SeeTube(const GameManager& game) {
  tube_ = TubeSeen{};
  const MagTubeController* tube = game.magTube;
  if (!tube || !tube->GetGameObject().IsActiveInHierarchy()) return;
  const Transform& t = tube->GetTransform();
  tube_.present = true;
  tube_.position = t.GetPosition();
  tube_.right = t.TransformDirection(Vec3::Right());
  tube_.forward = t.TransformDirection(Vec3::Forward());
  const float step = tube->TravelPerPixel();
  tube_.unitsPerPixel = {step * tube->widthRatio, step * tube->heightRatio};
  tube_.boundary = {tube->xBoundaryDistance, tube->zBoundaryDistance};
  if (tube->suctionTrigger) tube_.reach = tube->suctionTrigger->GetRadius();
  tube_.kind = skinLevel_ ? static_cast<int>(tube->skinObject) : static_cast<int>(tube->ballColor);
}

// Disabled compartments are passed over. The pointer leads into a vector that `See` refills, so it
// must not be kept across frames.
const CompartmentSeen* BoardView::CompartmentOf(int kind) const {
  for (const CompartmentSeen& c : compartments_) {
    if (c.kind == kind && c.enabled) return &c;
  }
  return nullptr;
}

// `lifted` is not tested, so beads hanging from the tube still count until they are home.
int BoardView::CountLoose(int kind) const {
  int n = 0;
  for (const BeadSeen& b : beads_) {
    if (b.present && b.kind == kind && !b.home && !b.returning) ++n;
  }
  return n;
}

// Empty entries have `home` false and add nothing. After a stroke settles, the player compares
// this count with `homeAtPress_` to tell success from failure.
int BoardView::CountHome() const {
  int n = 0;
  for (const BeadSeen& b : beads_) n += b.home ? 1 : 0;
  return n;
}

}  // namespace mb
