/*
 * Clamps a round shape's size and axis as they are set, reports each change, and packs them into a
 * ShapeDesc.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>

namespace mb {

void AxialCollider::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  NotifyShapeChanged();
}

void AxialCollider::SetHeight(float height) {
  height_ = std::max(0.0f, height);
  NotifyShapeChanged();
}

void AxialCollider::SetAxis(int axis) {
  axis_ = std::clamp(axis, 0, 2);
  NotifyShapeChanged();
}

ShapeDesc AxialCollider::Describe() const {
  ShapeDesc desc;
  desc.kind = kind_;
  desc.radius = radius_;
  desc.height = height_;
  // The constructor stores its axis unclamped.
  desc.axis = std::clamp(axis_, 0, 2);
  return desc;
}

}  // namespace mb
