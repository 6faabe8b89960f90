/*
 * Turns the object each frame by speed times frame time, whatever the frame rate.
 */
#include "src/ui/ImageRotationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace mb {

void ImageRotationController::Update() {
  GetTransform().Rotate(Vec3::Forward(), rotationSpeed * GetEngine().GetTime().deltaTime);
}

}  // namespace mb
