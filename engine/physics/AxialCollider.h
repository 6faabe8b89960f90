#pragma once
// What a capsule and a cylinder share: a round shape along one local axis (y by default),
// sized by its radius and its height.

#include "engine/physics/Collider.h"

namespace mb {

class AxialCollider : public Collider {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  /// 0 = x, 1 = y, 2 = z.
  int GetAxis() const { return axis_; }
  void SetAxis(int axis);
  ShapeDesc Describe() const final;

 protected:
  AxialCollider(ShapeKind kind, float radius, float height, int axis)
      : kind_(kind), radius_(radius), height_(height), axis_(axis) {}

 private:
  ShapeKind kind_;
  float radius_;
  float height_;
  int axis_;
};

}  // namespace mb
