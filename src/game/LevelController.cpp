/*
 * Derives the stacking distance of a level's beads from its largest bead scale.
 */
#include "src/game/LevelController.h"

#include <algorithm>

namespace mb {

float LevelController::GetMaxBallScale() const {
  float largest = BallScale;
  for (float scale : BallScales) largest = std::max(largest, scale);
  return largest;
}

float LevelController::GetBallSpacingFromScale(float scale) {
  constexpr float kSmallScale = 1.0f, kLargeScale = 6.0f;
  constexpr float kSmallSpacing = 0.22f, kLargeSpacing = 1.25f;
  // Scale 2 gives t = 0.2 and a spacing of 0.22 + 0.2 * 1.03 = 0.426; the clamp keeps scales
  // outside 1 to 6 at the end values.
  const float t = std::clamp((scale - kSmallScale) / (kLargeScale - kSmallScale), 0.0f, 1.0f);
  return Lerp(kSmallSpacing, kLargeSpacing, t);
}

float LevelController::GetBallSpacingForLevel() {
  maxBallScale = GetMaxBallScale();
  ballSpacing = GetBallSpacingFromScale(maxBallScale);
  return ballSpacing;
}

}  // namespace mb
