/*
 * Clamps a newly set radius at zero, so SetRadius(-2) stores 0, and then signals the shape change.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace mb {

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  NotifyShapeChanged();
}

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc desc;
  desc.kind = ShapeKind::Sphere;
  desc.radius = radius_;
  return desc;
}

}  // namespace mb
