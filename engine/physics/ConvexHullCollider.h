#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace mb {

/// The convex hull of a set of local points.
class ConvexHullCollider : public Collider {
 public:
  ConvexHullCollider() = default;
  explicit ConvexHullCollider(std::vector<Vec3> points) : points_(std::move(points)) {}

  const std::vector<Vec3>& GetPoints() const { return points_; }
  void SetPoints(std::vector<Vec3> points);
  ShapeDesc Describe() const override;

 private:
  std::vector<Vec3> points_;
};

}  // namespace mb
