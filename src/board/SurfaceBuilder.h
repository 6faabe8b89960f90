#pragma once
// Builds the floor surface below the boards: a wide slab with a SurfaceController, solid or
// a trigger volume as its definition says.

#include "src/game/Content.h"

namespace mb {

class Scene;
class SurfaceController;
class Transform;

SurfaceController* BuildSurface(Scene& scene, const SurfaceDef& def, Transform* parent = nullptr);

}  // namespace mb
