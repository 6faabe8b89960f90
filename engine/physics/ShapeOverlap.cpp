#include "engine/physics/ShapeOverlap.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace mb {
namespace {

bool SphereBox(const btVector3& center, float radius, const ShapeGeometry& box, const btTransform& pose) {
  const btVector3 local = pose.invXform(center);
  const btVector3& h = box.halfExtents;
  const btVector3 closest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                          std::clamp(local.z(), -h.z(), h.z()));
  return (local - closest).length2() < radius * radius;
}

bool SphereCapsule(const btVector3& center, float radius, const ShapeGeometry& capsule, const btTransform& pose) {
  const btVector3 local = pose.invXform(center);
  btVector3 closest(0, 0, 0);
  closest[capsule.axis] = std::clamp(local[capsule.axis], -capsule.halfLength, capsule.halfLength);
  const float reach = radius + capsule.radius;
  return (local - closest).length2() < reach * reach;
}

bool SphereCylinder(const btVector3& center, float radius, const ShapeGeometry& cylinder,
                    const btTransform& pose) {
  btVector3 local = pose.invXform(center);
  const int axis = cylinder.axis;
  const float along = local[axis];
  local[axis] = 0;
  const float radial = local.length();
  const float overRadius = std::max(0.0f, radial - cylinder.radius);
  const float overLength = std::max(0.0f, std::abs(along) - cylinder.halfLength);
  return overRadius * overRadius + overLength * overLength < radius * radius;
}

bool SphereAgainst(const PlacedShape& sphere, const PlacedShape& other, bool& decided) {
  decided = true;
  const btVector3& c = sphere.pose.getOrigin();
  const float r = sphere.geometry->radius;
  switch (other.geometry->kind) {
    case ShapeKind::Sphere: {
      const float reach = r + other.geometry->radius;
      return (c - other.pose.getOrigin()).length2() < reach * reach;
    }
    case ShapeKind::Box:
      return SphereBox(c, r, *other.geometry, other.pose);
    case ShapeKind::Capsule:
      return SphereCapsule(c, r, *other.geometry, other.pose);
    case ShapeKind::Cylinder:
      return SphereCylinder(c, r, *other.geometry, other.pose);
    case ShapeKind::ConvexHull:
      break;
  }
  decided = false;
  return false;
}

bool Gjk(const PlacedShape& a, const PlacedShape& b) {
  const auto* convexA = static_cast<const btConvexShape*>(a.shape);
  const auto* convexB = static_cast<const btConvexShape*>(b.shape);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector detector(convexA, convexB, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = a.pose;
  input.m_transformB = b.pose;
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  return result.m_hasResult && result.m_distance < 0;
}

}  // namespace

bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b) {
  bool decided = false;
  if (a.geometry->kind == ShapeKind::Sphere) {
    const bool hit = SphereAgainst(a, b, decided);
    if (decided) return hit;
  } else if (b.geometry->kind == ShapeKind::Sphere) {
    const bool hit = SphereAgainst(b, a, decided);
    if (decided) return hit;
  }
  return Gjk(a, b);
}

}  // namespace mb
