#pragma once
// Exact overlap of two placed shapes (touching does not count). Spheres against boxes,
// spheres, capsules and cylinders, boxes against boxes and capsules against boxes are tested
// in closed form;
// other pairs by bounding spheres first, then GJK on the Bullet shapes.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ShapeGeometry.h"

namespace mb {

struct PlacedShape {
  const ShapeGeometry* geometry;
  const btCollisionShape* shape;
  btTransform pose;
};

bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b);

}  // namespace mb
