#pragma once
// A collider's shape at its object's current scale: the numbers the exact overlap tests use,
// and the Bullet shape made from them.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace mb {

struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Sphere;
  btVector3 halfExtents{0, 0, 0};  ///< box
  float radius = 0;                ///< sphere, capsule, cylinder
  float halfLength = 0;            ///< capsule: half the segment between cap centres; cylinder: half height
  int axis = 1;                    ///< capsule, cylinder
  float innerRadius = 0;           ///< half the thinnest extent
};

/// Scales a description the way the common engines do: a sphere by the largest axis, a
/// capsule's or cylinder's radius by the larger of the two cross axes.
ShapeGeometry ScaleShape(const ShapeDesc& desc, Vec3 lossyScale);
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const ShapeGeometry& geometry,
                                             Vec3 lossyScale);

}  // namespace mb
