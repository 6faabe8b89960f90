#pragma once

#include "engine/physics/Collider.h"

namespace mb {

/// A capsule along one local axis (y by default); `height` runs end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int axis = 1)
      : radius_(radius), height_(height), axis_(axis) {}

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  /// 0 = x, 1 = y, 2 = z.
  int GetAxis() const { return axis_; }
  void SetAxis(int axis);
  ShapeDesc Describe() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int axis_ = 1;
};

}  // namespace mb
