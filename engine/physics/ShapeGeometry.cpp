/*
 * Turns a collider description and its object's scale into the plain numbers of a ShapeGeometry,
 * then into a Bullet shape. ScaleShape comes first, because BuildShape takes sizes and axis from
 * its result. Convex hulls are the exception: their Bullet shape is built again from the
 * description's points, so BuildShape needs the same scale that ScaleShape was given.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace mb {
namespace {

// Floor for sizes, so that a zero scale or size still gives a shape with some thickness.
constexpr float kMinSize = 1e-4f;

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

float CrossScale(Vec3 s, int axis) {
  // The remainder wraps round to the other two axes: for axis 1 they are 2 and 0, z and x.
  const float a = std::fabs(Axis(s, (axis + 1) % 3));
  const float b = std::fabs(Axis(s, (axis + 2) % 3));
  return std::max(a, b);
}

Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

void HullBounds(const ShapeDesc& desc, Vec3 scale, ShapeGeometry& g) {
  // A hull without points keeps zero half extents and gets only the smallest inner radius.
  if (!desc.points || desc.points->empty()) {
    g.innerRadius = kMinSize;
    return;
  }
  Vec3 lo = Scale(desc.points->front(), scale);
  Vec3 hi = lo;
  for (Vec3 p : *desc.points) {
    // Limits are taken after scaling, so a negative scale, which swaps the ends of an axis, still
    // leaves lo below hi.
    const Vec3 s = Scale(p, scale);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y), std::min(lo.z, s.z)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y), std::max(hi.z, s.z)};
  }
  const Vec3 half = (hi - lo) * 0.5f;
  g.halfExtents = ToBt(half);
  g.innerRadius = std::max(kMinSize, std::min({half.x, half.y, half.z}));
}

}  // namespace

ShapeGeometry ScaleShape(const ShapeDesc& desc, Vec3 lossyScale) {
  // Mirroring does not change the size of the symmetric shapes, and a signed scale would make
  // their sizes negative.
  const Vec3 s = AbsScale(lossyScale);
  ShapeGeometry g;
  g.kind = desc.kind;
  g.axis = std::clamp(desc.axis, 0, 2);
  switch (desc.kind) {
    case ShapeKind::Sphere:
      g.radius = std::max(kMinSize, desc.radius * std::max({s.x, s.y, s.z}));
      g.innerRadius = g.radius;
      break;
    case ShapeKind::Box: {
      const Vec3 half = Scale(desc.size, s) * 0.5f;
      g.halfExtents = btVector3(std::max(kMinSize, half.x), std::max(kMinSize, half.y),
                                std::max(kMinSize, half.z));
      g.innerRadius = g.halfExtents[g.halfExtents.minAxis()];
      break;
    }
    case ShapeKind::Capsule: {
      g.radius = std::max(kMinSize, desc.radius * CrossScale(s, g.axis));
      const float half = 0.5f * desc.height * Axis(s, g.axis);
      // The description's height includes the caps. Height 2 and radius 0.5 give 1 - 0.5 = 0.5;
      // height 0.6 would give -0.2, so it becomes 0 and the capsule is a sphere.
      g.halfLength = std::max(0.0f, half - g.radius);
      g.innerRadius = g.radius;
      break;
    }
    case ShapeKind::Cylinder:
      g.radius = std::max(kMinSize, desc.radius * CrossScale(s, g.axis));
      g.halfLength = std::max(kMinSize, 0.5f * desc.height * Axis(s, g.axis));
      g.innerRadius = std::min(g.radius, g.halfLength);
      break;
    case ShapeKind::ConvexHull:
      // Takes the signed scale, since a hull's points need not be symmetric and must be mirrored.
      HullBounds(desc, lossyScale, g);
      break;
  }
  return g;
}

namespace {

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeGeometry& g) {
  // Bullet measures a capsule's height between the cap centres, without the caps.
  const float length = 2 * g.halfLength;
  if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, length);
  if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, length);
  return std::make_unique<btCapsuleShape>(g.radius, length);
}

std::unique_ptr<btCollisionShape> MakeCylinder(const ShapeGeometry& g) {
  // Bullet takes a cylinder as half extents, with the half length in the slot of its axis.
  if (g.axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(g.halfLength, g.radius, g.radius));
  if (g.axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(g.radius, g.radius, g.halfLength));
  return std::make_unique<btCylinderShape>(btVector3(g.radius, g.halfLength, g.radius));
}

std::unique_ptr<btCollisionShape> MakeHull(const ShapeDesc& desc, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  if (desc.points) {
    // Passing false puts off the bounds update, so recalcLocalAabb does it once for all points.
    for (Vec3 p : *desc.points) hull->addPoint(ToBt(Scale(p, scale)), false);
  }
  // One point at the origin keeps the hull from being empty.
  if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const ShapeGeometry& g, Vec3 lossyScale) {
  switch (g.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(g.radius);
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(g.halfExtents);
    case ShapeKind::Capsule:
      return MakeCapsule(g);
    case ShapeKind::Cylinder:
      return MakeCylinder(g);
    case ShapeKind::ConvexHull:
      return MakeHull(desc, lossyScale);
  }
  // Reached only by a kind outside the enum's listed values; the radius is then whatever the
  // geometry holds.
  return std::make_unique<btSphereShape>(g.radius);
}

}  // namespace mb
