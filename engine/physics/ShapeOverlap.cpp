#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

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

/// Separating-axis test of two boxes (15 axes); touching is not overlapping. Box beads in box
/// compartments are the common pair, and this is exact and far cheaper than GJK.
bool BoxBox(const ShapeGeometry& boxA, const btTransform& poseA, const ShapeGeometry& boxB,
            const btTransform& poseB) {
  const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());
  const btVector3 t = poseA.getBasis().transpose() * (poseB.getOrigin() - poseA.getOrigin());
  const btVector3& a = boxA.halfExtents;
  const btVector3& b = boxB.halfExtents;
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + 1e-6f;  // parallel edges
  }
  for (int i = 0; i < 3; ++i) {
    const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::abs(t[i]) >= a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(along) >= ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(along) >= ra + rb) return false;
    }
  }
  return true;
}

/// Radius of a sphere about the shape's origin that holds the whole shape; negative when
/// the geometry does not say (hulls).
float BoundingRadius(const ShapeGeometry& g) {
  switch (g.kind) {
    case ShapeKind::Sphere: return g.radius;
    case ShapeKind::Box: return g.halfExtents.length();
    case ShapeKind::Capsule: return g.halfLength + g.radius;
    case ShapeKind::Cylinder: return std::sqrt(g.halfLength * g.halfLength + g.radius * g.radius);
    default: return -1;
  }
}

/// Whether the sphere lies wholly inside the box.
bool SphereInsideBox(const btVector3& center, float radius, const ShapeGeometry& box,
                     const btTransform& pose) {
  const btVector3 local = pose.invXform(center);
  const btVector3& h = box.halfExtents;
  return std::abs(local.x()) + radius < h.x() && std::abs(local.y()) + radius < h.y() &&
         std::abs(local.z()) + radius < h.z();
}

/// Answers that need no GJK: bounding spheres apart (no overlap), or one shape's bounding
/// sphere inside a box (overlap). Beads resting in a compartment's volume are the second
/// case at every step, which GJK made the largest cost of the trigger pass.
bool BoundsDecide(const PlacedShape& a, const PlacedShape& b, bool& decided) {
  decided = false;
  const float ra = BoundingRadius(*a.geometry), rb = BoundingRadius(*b.geometry);
  if (ra < 0 || rb < 0) return false;
  decided = true;
  const btVector3& ca = a.pose.getOrigin();
  const btVector3& cb = b.pose.getOrigin();
  if ((ca - cb).length2() >= (ra + rb) * (ra + rb)) return false;
  if (b.geometry->kind == ShapeKind::Box && SphereInsideBox(ca, ra, *b.geometry, b.pose)) return true;
  if (a.geometry->kind == ShapeKind::Box && SphereInsideBox(cb, rb, *a.geometry, a.pose)) return true;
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
  if (a.geometry->kind == ShapeKind::Box && b.geometry->kind == ShapeKind::Box) {
    return BoxBox(*a.geometry, a.pose, *b.geometry, b.pose);
  }
  const bool hit = BoundsDecide(a, b, decided);
  if (decided) return hit;
  return Gjk(a, b);
}

}  // namespace mb
