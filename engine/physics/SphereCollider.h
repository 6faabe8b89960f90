/*
 * Supplies a sphere's radius before transform scale, 0.5 by default, which EnsureShape reads
 * through Describe.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace mb {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}

  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  ShapeDesc Describe() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace mb
