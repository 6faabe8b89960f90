/*
 * Holds sizes at zero or more and the axis within 0 to 2, then announces the change: radius -1
 * becomes 0, axis 5 becomes 2.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>

namespace mb {

void CylinderCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  NotifyShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  NotifyShapeChanged();
}

void CylinderCollider::SetAxis(int axis) {
  axis_ = std::clamp(axis, 0, 2);
  NotifyShapeChanged();
}

ShapeDesc CylinderCollider::Describe() const {
  ShapeDesc desc;
  desc.kind = ShapeKind::Cylinder;
  desc.radius = radius_;
  desc.height = height_;
  desc.axis = std::clamp(axis_, 0, 2);
  return desc;
}

}  // namespace mb
