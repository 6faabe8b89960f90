#pragma once
// The camera that projects the 3D scene; the main one carries the background color.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Camera final : public Component {
 public:
  Color backgroundColor{0.2f, 0.3f, 0.45f, 1};
  float fieldOfView = 60;  ///< vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 10;  ///< half the view height in world units
  bool isMain = true;

  /// Where `world` shows on a screen of `screen` pixels (bottom-left origin), as the
  /// renderer projects it from this camera's transform; meaningful for points in front.
  Vec2 WorldToScreenPoint(Vec3 world, Vec2 screen) const;
};

}  // namespace mb
