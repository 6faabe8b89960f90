#pragma once

#include "engine/physics/AxialCollider.h"

namespace mb {

/// A cylinder along one local axis (y by default).
class CylinderCollider : public AxialCollider {
 public:
  CylinderCollider() : CylinderCollider(0.5f, 1.0f) {}
  CylinderCollider(float radius, float height, int axis = 1)
      : AxialCollider(ShapeKind::Cylinder, radius, height, axis) {}
};

}  // namespace mb
