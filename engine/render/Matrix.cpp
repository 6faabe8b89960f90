/*
 * Builds the model, view and projection matrices and applies them to points. TRS and View both
 * describe their result by where the three axes and the origin land, and leave the packing to
 * Affine. The projections start from the identity and overwrite the entries that differ.
 */
#include "engine/render/Matrix.h"

#include <cmath>

namespace mb {
namespace {

/// The matrix whose columns are the axes `x`, `y`, `z` (directions) and the point `w`.
Mat4 Affine(Vec3 x, Vec3 y, Vec3 z, Vec3 w) {
  Mat4 r;
  const Vec3 cols[4] = {x, y, z, w};
  for (int c = 0; c < 4; ++c) {
    r.m[c * 4 + 0] = cols[c].x;
    r.m[c * 4 + 1] = cols[c].y;
    r.m[c * 4 + 2] = cols[c].z;
    r.m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
  }
  return r;
}

}  // namespace

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
  // Each axis is scaled before it is turned, so scale acts along the object's own axes.
  const Vec3 x = rotation * Vec3{scale.x, 0, 0};
  const Vec3 y = rotation * Vec3{0, scale.y, 0};
  const Vec3 z = rotation * Vec3{0, 0, scale.z};
  return Affine(x, y, z, position);
}

Mat4 Mat4::Perspective(float fovY, float aspect, float nearClip, float farClip) {
  const float f = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
  Mat4 r;
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // These two entries map depth to -1..1 after the divide by w: with near 1 and far 3 they are 2
  // and -3, so z 1 gives -1 / 1 = -1 and z 3 gives 3 / 3 = 1. Near and far must differ.
  r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
  // Copies view z into w; the identity's 1 at (3, 3) must then be cleared.
  r.At(3, 2) = 1.0f;
  r.At(3, 3) = 0.0f;
  return r;
}

Mat4 Mat4::Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
  Mat4 r;
  r.At(0, 0) = 1.0f / halfWidth;
  r.At(1, 1) = 1.0f / halfHeight;
  r.At(2, 2) = 2.0f / (farClip - nearClip);
  r.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
  return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
  const Quat inv = rotation.Inverse();
  const Vec3 x = inv * Vec3::Right();
  const Vec3 y = inv * Vec3::Up();
  const Vec3 z = inv * Vec3::Forward();
  // The offset is turned too, so that the eye itself lands on the origin.
  const Vec3 t = inv * (-position);
  return Affine(x, y, z, t);
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vec3 Mat4::ProjectPoint(Vec3 p) const {
  const Vec3 v = TransformPoint(p);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A point with w near zero comes back undivided.
  return std::fabs(w) > 1e-12f ? v / w : v;
}

// The product applies `b` first, then `a`.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.At(row, k) * b.At(k, col);
      r.At(row, col) = s;
    }
  }
  return r;
}

}  // namespace mb
