#pragma once
// Builds a magnet tube from its content definition: the tube object (hovering at its
// height) with a MagTubeController, a kinematic body carrying the capsule suction trigger,
// the magnet and cut-off points, the pull helper, the model (opaque parts are the colored
// meshes, disc parts the tinted sprites, transparent parts stay as authored), the count
// text and the spinning skin-object container.

#include "src/game/Content.h"

namespace mb {

class MagTubeController;
class Scene;
class Transform;

MagTubeController* BuildTube(Scene& scene, const TubeDef& def, Transform* parent = nullptr);

}  // namespace mb
