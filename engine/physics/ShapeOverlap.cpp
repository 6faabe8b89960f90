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

/// Whether the point lies strictly inside the box. Every shape holds its own origin, so a
/// shape whose origin is inside a box overlaps it: a bead inside a compartment's volume or
/// the tube's reach is answered without the full test, which such a bead, overlapping,
/// runs to its end.
bool PointInsideBox(const btVector3& point, const ShapeGeometry& box, const btTransform& pose) {
  const btVector3 local = pose.invXform(point);
  const btVector3& h = box.halfExtents;
  return std::abs(local.x()) < h.x() && std::abs(local.y()) < h.y() && std::abs(local.z()) < h.z();
}

bool PointInsideCapsule(const btVector3& point, const ShapeGeometry& capsule, const btTransform& pose) {
  const btVector3 local = pose.invXform(point);
  btVector3 closest(0, 0, 0);
  closest[capsule.axis] = std::clamp(local[capsule.axis], -capsule.halfLength, capsule.halfLength);
  return (local - closest).length2() < capsule.radius * capsule.radius;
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

/// Squared distance from the box (half extents h, at the origin) to the segment from p to
/// p + d. Each coordinate's part is zero inside the slab and a square outside it, so the
/// distance is a convex piecewise quadratic in the segment parameter; it is minimised exactly
/// on each piece between the parameters where a coordinate crosses a face plane.
float SegmentBoxDistance2(const btVector3& p, const btVector3& d, const btVector3& h) {
  float cuts[8];
  int count = 0;
  cuts[count++] = 0;
  cuts[count++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const float plane : {-h[i], h[i]}) {
      const float t = (plane - p[i]) / d[i];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  for (int k = 1; k < count; ++k) {  // at most eight: an insertion sort
    for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  }
  float best = SIMD_INFINITY;
  for (int k = 0; k + 1 < count; ++k) {
    const float lo = cuts[k], hi = cuts[k + 1];
    const float middle = 0.5f * (lo + hi);
    // On this piece d2(t) = a t^2 + 2 b t + c over the coordinates outside their slab.
    float a = 0, b = 0;
    for (int i = 0; i < 3; ++i) {
      const float at = p[i] + d[i] * middle;
      if (at > h[i] || at < -h[i]) {
        const float offset = p[i] - (at > h[i] ? h[i] : -h[i]);
        a += d[i] * d[i];
        b += d[i] * offset;
      }
    }
    const float t = a > 0 ? std::clamp(-b / a, lo, hi) : lo;
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
      const float at = p[i] + d[i] * t;
      const float over = std::max(0.0f, std::abs(at) - h[i]);
      d2 += over * over;
    }
    best = std::min(best, d2);
  }
  return best;
}

/// A capsule overlaps a box when its segment comes nearer the box than its radius. The
/// tube's suction trigger is a capsule and box beads the common bead, so this pair is
/// tested at every step.
bool CapsuleBox(const ShapeGeometry& capsule, const btTransform& capsulePose, const ShapeGeometry& box,
                const btTransform& boxPose) {
  btVector3 half(0, 0, 0);
  half[capsule.axis] = capsule.halfLength;
  const btVector3 from = boxPose.invXform(capsulePose * -half);
  const btVector3 to = boxPose.invXform(capsulePose * half);
  return SegmentBoxDistance2(from, to - from, box.halfExtents) < capsule.radius * capsule.radius;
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
    if (PointInsideBox(b.pose.getOrigin(), *a.geometry, a.pose)) return true;
    if (PointInsideBox(a.pose.getOrigin(), *b.geometry, b.pose)) return true;
    return BoxBox(*a.geometry, a.pose, *b.geometry, b.pose);
  }
  if (a.geometry->kind == ShapeKind::Capsule && b.geometry->kind == ShapeKind::Box) {
    if (PointInsideCapsule(b.pose.getOrigin(), *a.geometry, a.pose)) return true;
    return CapsuleBox(*a.geometry, a.pose, *b.geometry, b.pose);
  }
  if (b.geometry->kind == ShapeKind::Capsule && a.geometry->kind == ShapeKind::Box) {
    if (PointInsideCapsule(a.pose.getOrigin(), *b.geometry, b.pose)) return true;
    return CapsuleBox(*b.geometry, b.pose, *a.geometry, a.pose);
  }
  const bool hit = BoundsDecide(a, b, decided);
  if (decided) return hit;
  return Gjk(a, b);
}

}  // namespace mb
