/*
 * Setting a size raises negative edges to zero, (-1, 2, 3) becoming (0, 2, 3), and flags the shape
 * as changed.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace mb {

void BoxCollider::SetSize(Vec3 size) {
  size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y), std::max(0.0f, size.z)};
  NotifyShapeChanged();
}

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc desc;
  desc.kind = ShapeKind::Box;
  desc.size = size_;
  return desc;
}

}  // namespace mb
