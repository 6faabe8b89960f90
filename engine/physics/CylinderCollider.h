#pragma once

#include "engine/physics/Collider.h"

namespace mb {

/// A cylinder along one local axis (y by default).
class CylinderCollider : public Collider {
 public:
  CylinderCollider() = default;
  CylinderCollider(float radius, float height, int axis = 1)
      : radius_(radius), height_(height), axis_(axis) {}

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  int GetAxis() const { return axis_; }
  void SetAxis(int axis);
  ShapeDesc Describe() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 1.0f;
  int axis_ = 1;
};

}  // namespace mb
