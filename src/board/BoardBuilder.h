#pragma once
// Builds a board from its content definition: the board object with its BoardController, a
// floor, a rim (the boundary, on kBoundaryLayer), dividers, and per compartment a
// HomeCompartmentController with its trigger volume, colored floor plate, percentage text
// and drop points; the return points of escaped beads and the tube's start point.
//
// Static colliders are at least kMinColliderThickness thick so that falling and thrown
// beads do not pass through them.

#include "src/game/Content.h"

namespace mb {

class BoardController;
class Scene;
class Transform;

inline constexpr float kMinColliderThickness = 0.5f;

/// Also sets the board layers (ConfigureBoardLayers) when the engine has a physics world.
BoardController* BuildBoard(Scene& scene, const BoardDef& def, Transform* parent = nullptr);

}  // namespace mb
