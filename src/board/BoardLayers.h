#pragma once
// The collision layers of board play. Free beads are on layer 0; a bead held by the tube is
// on layer 9 and passes through the board's boundary (the rim), so the player can carry it
// over the edge, while it still collides with everything else.

namespace mb {

class PhysicsWorld;

inline constexpr int kFreeBeadLayer = 0;
inline constexpr int kHeldBeadLayer = 9;
inline constexpr int kBoundaryLayer = 8;

/// Layer 9 does not collide with the boundary; every other pair is left as it is.
void ConfigureBoardLayers(PhysicsWorld& physics);

}  // namespace mb
