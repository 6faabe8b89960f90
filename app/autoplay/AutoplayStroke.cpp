// The autoplay player's strokes: rest the pointer where the tube is, press, steer the tube
// over the beads of the chosen kind, hold until they have risen, carry them over their
// compartment and release.

#include <algorithm>
#include <cmath>

#include "app/autoplay/Autoplayer.h"
#include "engine/input/Input.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

constexpr float kGatherSeconds = 5;    ///< longest route
constexpr float kCarrySeconds = 5;     ///< longest carry
constexpr float kRisenDepth = 1.5f;    ///< a lifted bead this close under the tube has risen
constexpr float kBoundaryMargin = 0.05f;
constexpr int kStillFrames = 5;
constexpr float kEdgeMargin = 0.7f;    ///< world units the load's edge keeps from the rim
constexpr float kCornerReach = 0.75f;  ///< of the suction radius: close enough to take a bead
constexpr float kApproachRate = 6;     ///< per second: speed = rate × distance near a target
constexpr float kRestSpeed = 0.3f;     ///< world units per second: the tube is at rest        ///< the tube hovers once its height stays this long

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

Vec2 Autoplayer::PointerFor(Vec3 tubePosition) const {
  // The tube's reach is centred on the world's origin: map it around the middle of the
  // screen, clear of the buttons below and the HUD above.
  const TubeSeen& tube = view_.Tube();
  const Vec2 screen = ScreenSize();
  const Vec2 middle{screen.x * 0.5f, screen.y * 0.55f};
  return middle + Vec2{Dot(Flat(tubePosition), tube.right) / tube.unitsPerPixel.x,
                       Dot(Flat(tubePosition), tube.forward) / tube.unitsPerPixel.y};
}

void Autoplayer::Steer(Input& input, Vec3 target, float topSpeed) {
  const TubeSeen& tube = view_.Tube();
  target = InsideTarget(target);
  const Vec2 bound = tube.boundary - Vec2{kBoundaryMargin, kBoundaryMargin};
  target.x = std::clamp(target.x, -bound.x, bound.x);
  target.z = std::clamp(target.z, -bound.y, bound.y);
  Vec3 d = Flat(target - tube.position);
  const float length = d.Length();
  // Slowing down on the way in, as a hand does, so the load arrives at rest.
  const float speed = std::min(topSpeed, kApproachRate * length);
  const float step = speed * frameTime_;
  if (length < 1e-3f) return;
  if (length > step) d = d * (step / length);
  const Vec2 pixels{Dot(d, tube.right) / tube.unitsPerPixel.x, Dot(d, tube.forward) / tube.unitsPerPixel.y};
  Push(input, InputEventType::PointerMove, pointer_ + pixels);
}

Vec3 Autoplayer::InsideTarget(Vec3 target) const {
  // Beads hanging from the tube pass over the rim; one that drops out of the suction volume
  // there lands outside, or inside the rim's wall and is thrown off. So the tube keeps its
  // load clear of the edge, and only comes as close as it must to reach a bead in a corner.
  const float reach = view_.Tube().reach;
  float inset = reach + kEdgeMargin;
  Vec3 inside = view_.KeepOnFloor(target, inset);
  while (inset > kEdgeMargin && Flat(inside - target).Length() > kCornerReach * reach) {
    inset -= 0.1f;
    inside = view_.KeepOnFloor(target, inset);
  }
  return inside;
}

Vec3 Autoplayer::CarryTarget() const {
  const CompartmentSeen* home = view_.CompartmentOf(kind_);
  return home ? home->center : view_.Tube().position;
}

bool Autoplayer::LoadHasRisen() const {
  const TubeSeen& tube = view_.Tube();
  int lifted = 0;
  for (const BeadSeen& bead : view_.Beads()) {
    if (!bead.present || !bead.lifted) continue;
    if (bead.position.y < tube.position.y - kRisenDepth) return false;
    ++lifted;
  }
  return lifted > 0;
}

void Autoplayer::Play(Input& input) {
  GameManager& game = *world_.gameManager;
  const TubeSeen& tube = view_.Tube();

  const bool playing = game.gameInProgress && game.userTapped && !game.levelComplete && tube.present;
  if (!playing) {
    // The level ended (or was never handed over) mid-stroke: let go.
    if (phase_ != Phase::Watch && phase_ != Phase::Press) {
      Push(input, InputEventType::PointerUp, pointer_);
    }
    Enter(Phase::Watch);
    return;
  }
  switch (phase_) {
    case Phase::Watch: {
      if (tubeStillFrames_ < kStillFrames) return;
      const int kind = ChooseKind();
      if (kind < 0) return;
      if (kind != tube.kind) {
        TapColorButton(input, kind);
        return;
      }
      kind_ = kind;
      ChooseRoute(kind);
      if (route_.empty()) return;
      Push(input, InputEventType::PointerMove, PointerFor(tube.position));
      Enter(Phase::Press);
      return;
    }
    case Phase::Press:
      homeAtPress_ = view_.CountHome();
      Push(input, InputEventType::PointerDown, pointer_);
      Enter(Phase::Gather);
      return;
    case Phase::Gather: {
      const int next = NextWaypoint();
      if (next < 0 || Elapsed() > kGatherSeconds) {
        Enter(Phase::Hold);
        return;
      }
      const Vec3 at = view_.Beads()[static_cast<std::size_t>(next)].position;
      if (Flat(at - tube.position).Length() < settings_.arriveDistance) {
        visited_[static_cast<std::size_t>(next)] = 1;
      }
      Steer(input, at, settings_.tubeSpeed);
      return;
    }
    case Phase::Hold:
      if (!LoadHasRisen() && Elapsed() < settings_.holdSeconds) return;
      Enter(Phase::Carry);
      return;
    case Phase::Carry: {
      const Vec3 target = CarryTarget();
      const CompartmentSeen* home = view_.CompartmentOf(kind_);
      const float inset = home ? std::min(home->halfSize.x, home->halfSize.y) * 0.5f : 0;
      const bool over = !home || home->Covers(tube.position, inset);
      const bool close = Flat(target - tube.position).Length() < settings_.arriveDistance;
      const bool atRest = tubeTravel_ < kRestSpeed * frameTime_;
      if ((over && close && atRest) || Elapsed() > kCarrySeconds) {
        Enter(Phase::Release);
      } else {
        Steer(input, target, settings_.carrySpeed);
      }
      return;
    }
    case Phase::Release:
      Push(input, InputEventType::PointerUp, pointer_);
      ++moves_;
      Enter(Phase::Settle);
      return;
    default:
      return;
  }
}

}  // namespace mb
