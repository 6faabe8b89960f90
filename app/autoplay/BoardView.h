#pragma once
// What the autoplay player sees of a level, read from the scene as a person would see it on
// the screen: where the beads lie and which color (or object) each one is, which of them
// already sit in their own compartment, where the compartments are and what they collect,
// where the magnet tube hovers and how far it moves for a pixel of pointer travel.
//
// The view is refilled every frame into the same vectors, so a steady game allocates nothing.
// Beads keep the order of the level's bead list, so an index names the same bead all level.

#include <vector>

#include "engine/core/Math.h"

namespace mb {

class GameManager;

struct BeadSeen {
  bool present = false;    ///< on the board (a bead that went away keeps its slot)
  Vec3 position;
  int kind = 0;            ///< the bead's color value, or its skin object in a skin level
  bool home = false;       ///< lies counted in the compartment of its kind
  bool returning = false;  ///< being carried back from the floor
  bool lifted = false;     ///< hangs from the tube
};

struct CompartmentSeen {
  Vec3 center;       ///< middle of its floor, world
  Vec3 across;       ///< unit axis of its first side (world, horizontal)
  Vec3 along;        ///< unit axis of its second side
  Vec2 halfSize;     ///< half the floor's extent along `across` and `along`
  int kind = 0;
  bool enabled = true;

  /// Whether the horizontal projection of `p` lies on the floor, `inset` inside its edges.
  bool Covers(Vec3 p, float inset = 0) const;
};

/// The board's floor as drawn: a rectangle that may turn.
struct FloorSeen {
  bool present = false;
  Vec3 center;
  Vec3 across;
  Vec3 along;
  Vec2 halfSize;
};

struct TubeSeen {
  bool present = false;
  Vec3 position;
  Vec3 right;     ///< world direction of a rightward pointer movement
  Vec3 forward;   ///< world direction of an upward pointer movement
  /// World units the tube moves per pixel of pointer movement along each screen axis, at the
  /// engine's frame time.
  Vec2 unitsPerPixel;
  Vec2 boundary;      ///< the tube's x and z stay within ±boundary
  float reach = 1;    ///< radius of its suction volume
  int kind = 0;       ///< the color or skin object it lifts now
};

class BoardView {
 public:
  /// Reads the level being played; an empty view when no level is loaded.
  void See(const GameManager& game);

  const std::vector<BeadSeen>& Beads() const { return beads_; }
  const std::vector<CompartmentSeen>& Compartments() const { return compartments_; }
  const TubeSeen& Tube() const { return tube_; }
  const FloorSeen& Floor() const { return floor_; }
  /// `p` moved into the floor so that it lies at least `inset` inside its edges (x and z;
  /// y unchanged). Unchanged when no board is seen.
  Vec3 KeepOnFloor(Vec3 p, float inset) const;
  bool SkinLevel() const { return skinLevel_; }
  /// The kinds of the level in button order (entry k is button k).
  const std::vector<int>& Kinds() const { return kinds_; }

  /// The compartment that collects `kind`, or null.
  const CompartmentSeen* CompartmentOf(int kind) const;
  /// Beads of `kind` that are neither home nor on their way back from the floor.
  int CountLoose(int kind) const;
  int CountHome() const;

 private:
  void SeeBeads(const GameManager& game);
  void SeeCompartments(const GameManager& game);
  void SeeTube(const GameManager& game);
  void SeeFloor(const GameManager& game);

  std::vector<BeadSeen> beads_;
  std::vector<CompartmentSeen> compartments_;
  std::vector<int> kinds_;
  TubeSeen tube_;
  FloorSeen floor_;
  bool skinLevel_ = false;
};

}  // namespace mb
