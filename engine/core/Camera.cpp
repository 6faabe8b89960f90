/*
 * Divides the point's offset along the camera's right and up axes by the view's half extents at
 * its depth, giving -1..1 inside the view, then scales that to pixels.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace mb {

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 screen) const {
  const Transform& eye = GetTransform();
  const Vec3 offset = world - eye.GetPosition();
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
  float halfHeight = orthographicSize;  // of the view at the point's depth, world units
  if (!orthographic) {
    // At 60 degrees and depth 10 this is tan(30°) * 10, about 5.77.
    halfHeight = std::tan(fieldOfView * 0.5f * kPi / 180.0f) * Dot(offset, eye.GetForward());
  }
  if (halfHeight == 0) return {screen.x * 0.5f, screen.y * 0.5f};
  const float x = Dot(offset, eye.GetRight()) / (halfHeight * aspect);
  const float y = Dot(offset, eye.GetUp()) / halfHeight;
  return {(x + 1) * 0.5f * screen.x, (y + 1) * 0.5f * screen.y};
}

}  // namespace mb
