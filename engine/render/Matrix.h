#pragma once
// 4x4 matrices for drawing, column-major as OpenGL reads them. Conventions follow Math.h:
// left-handed, y up, the camera looks along +z; clip space is OpenGL's (depth -1..1).

#include "engine/core/Math.h"

namespace mb {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  ///< column-major

  static Mat4 Identity() { return {}; }
  /// Translation, then rotation, then scale applied to a point (as a transform does).
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  /// Left-handed perspective: `fovY` in degrees, `aspect` width / height.
  static Mat4 Perspective(float fovY, float aspect, float nearClip, float farClip);
  /// Left-handed orthographic box, centred on the view axis.
  static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
  /// The view matrix of an eye at `position` turned by `rotation` (inverse of its pose).
  static Mat4 View(Vec3 position, Quat rotation);

  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  Vec3 TransformPoint(Vec3 p) const;
  /// Projects and divides by w.
  Vec3 ProjectPoint(Vec3 p) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace mb
