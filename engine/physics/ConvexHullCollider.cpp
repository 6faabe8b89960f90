/*
 * Stores the hull's points and describes them by pointer, so a description must not outlive the
 * collider.
 */
#include "engine/physics/ConvexHullCollider.h"

namespace mb {

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  NotifyShapeChanged();
}

ShapeDesc ConvexHullCollider::Describe() const {
  ShapeDesc desc;
  desc.kind = ShapeKind::ConvexHull;
  desc.points = &points_;
  return desc;
}

}  // namespace mb
