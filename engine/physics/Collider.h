#pragma once
// The base of every collision shape on a scene object. A collider belongs to the nearest
// Rigidbody on its object or a parent; without one it is static. A trigger collider
// reports overlaps (OnTriggerEnter / Stay / Exit) and pushes nothing.
//
// Sizes are in the object's local units: the shape follows the object's lossy scale, and
// `center` is a point in the object's local space. The collider's layer is its own object's
// layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Rigidbody;
struct ColliderState;

enum class ShapeKind { Sphere, Box, Capsule, Cylinder, ConvexHull };

/// What a collider looks like before scaling; axis 0, 1, 2 = x, y, z.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 size{1, 1, 1};                       ///< box: full edge lengths
  float radius = 0.5f;                      ///< sphere, capsule, cylinder
  float height = 2.0f;                      ///< capsule (end to end), cylinder
  int axis = 1;                             ///< capsule and cylinder
  const std::vector<Vec3>* points = nullptr;  ///< convex hull
};

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  /// Switching kind drops the collider's pairs without a leave; it enters anew.
  void SetIsTrigger(bool trigger);
  Vec3 GetCenter() const { return center_; }
  void SetCenter(Vec3 center);
  /// Coulomb friction of the contact surface (a body uses its first collider's).
  float GetFriction() const { return friction_; }
  void SetFriction(float friction);
  /// 0 = no bounce, 1 = elastic.
  float GetBounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The body this collider moves with, as of the last physics step; null when static.
  Rigidbody* GetAttachedRigidbody() const;

  virtual ShapeDesc Describe() const = 0;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  /// Subclasses call this when a size changes.
  void NotifyShapeChanged();

 private:
  friend struct ColliderAccess;

  bool isTrigger_ = false;
  Vec3 center_;
  float friction_ = 0.5f;
  float bounciness_ = 0.0f;
  std::unique_ptr<ColliderState> state_;
};

}  // namespace mb
