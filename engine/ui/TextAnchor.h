#pragma once
// Where text sits in its box (UI text) or relative to its position (3D text).

namespace mb {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// How lines of a 3D text line up with each other.
enum class TextAlignment { Left, Center, Right };

}  // namespace mb
