/*
 * Holds a capsule's dimensions, limiting each as it is set and then flagging the shape as changed.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace mb {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  NotifyShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  NotifyShapeChanged();
}

// Out-of-range values go to the nearest axis: -1 gives 0, 5 gives 2.
void CapsuleCollider::SetAxis(int axis) {
  axis_ = std::clamp(axis, 0, 2);
  NotifyShapeChanged();
}

ShapeDesc CapsuleCollider::Describe() const {
  ShapeDesc desc;
  desc.kind = ShapeKind::Capsule;
  desc.radius = radius_;
  desc.height = height_;
  desc.axis = std::clamp(axis_, 0, 2);
  return desc;
}

}  // namespace mb
