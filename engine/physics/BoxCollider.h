#pragma once

#include "engine/physics/Collider.h"

namespace mb {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size) : size_(size) {}

  /// Full edge lengths in local units.
  Vec3 GetSize() const { return size_; }
  void SetSize(Vec3 size);
  ShapeDesc Describe() const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace mb
