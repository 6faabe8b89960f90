#pragma once

#include "engine/physics/AxialCollider.h"

namespace mb {

/// A capsule along one local axis (y by default); `height` runs end to end, caps included.
class CapsuleCollider : public AxialCollider {
 public:
  CapsuleCollider() : CapsuleCollider(0.5f, 2.0f) {}
  CapsuleCollider(float radius, float height, int axis = 1)
      : AxialCollider(ShapeKind::Capsule, radius, height, axis) {}
};

}  // namespace mb
