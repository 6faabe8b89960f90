/*
 * Builds punch tweens and computes their swing. Each Punch method makes a tween on a transform
 * channel or a getter and setter, then passes it through ShapePunch, which stores the punch
 * vector, swing count and elasticity in the tween's record. PunchFactor turns those numbers and a
 * time fraction into the multiple of the punch to apply.
 */
#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenAccessors.h"
#include "engine/tween/TweenRunner.h"

namespace mb {

// A swing is half a sine wave. Vibrato 10 over 0.5 s gives 5; over 0.1 s it would give 1 and is
// raised to 2. A negative or non-finite duration counts as 0 s and also gives 2.
float GetPunchSwings(int vibrato, float duration) {
  const float perSecond = static_cast<float>(std::max(vibrato, 1));
  const float seconds = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  return std::max(2.0f, perSecond * seconds);
}

float ClampPunchElasticity(float elasticity) {
  // clamp would let NaN through, and it would then reach the punched value.
  if (std::isnan(elasticity)) return PunchDefaults::kElasticity;
  return std::clamp(elasticity, 0.0f, 1.0f);
}

float PunchFactor(float u, float swings, float elasticity) {
  if (!(u > 0) || u >= 1) return 0;
  // The decay starts at the first peak so that the first swing reaches the whole punch.
  const float firstPeak = 0.5f / swings;
  // Before the first peak the quotient is above 1, so it is capped. With 5 swings the peak is at u
  // = 0.1 with factor 1; at u = 0.3 the envelope is 0.7 / 0.9 = 0.78 and the sine -1, giving -0.78
  // times the elasticity. At least 2 swings keep the divisor at 0.75 or more.
  const float envelope = std::min(1.0f, (1 - u) / (1 - firstPeak));
  const float wave = std::sin(kPi * swings * u);
  return envelope * (wave >= 0 ? wave : wave * elasticity);
}

Tween TweenRunner::ShapePunch(Tween tween, detail::TweenValue punch, float duration, int vibrato,
                              float elasticity) {
  // A handle with no active record is returned unchanged, so callers need not check whether the
  // tween was made.
  if (detail::TweenRecord* r = FindActive(tween.GetHandle())) {
    r->punch = punch;
    r->swings = GetPunchSwings(vibrato, duration);
    r->elasticity = ClampPunchElasticity(elasticity);
    r->ease = Ease::Linear;  // the swings carry the motion; an ease would bunch them up
  }
  return tween;
}

// The vector given to MakeTransform stays empty, because the punch travels separately through
// ShapePunch. The duration goes to both: one sets the tween's length, the other its number of
// swings.
Tween TweenRunner::PunchScale(GameObject* object, Vec3 punch, float duration, int vibrato,
                              float elasticity) {
  return ShapePunch(
      MakeTransform(detail::Channel::LocalScale, detail::Mix::Punch, object, {}, duration),
      detail::Pack(punch), duration, vibrato, elasticity);
}

Tween TweenRunner::PunchPosition(GameObject* object, Vec3 punch, float duration, int vibrato,
                                 float elasticity) {
  return ShapePunch(
      MakeTransform(detail::Channel::LocalPosition, detail::Mix::Punch, object, {}, duration),
      detail::Pack(punch), duration, vibrato, elasticity);
}

// Uses its own mix, PunchEuler, because the punch is given as Euler angles.
Tween TweenRunner::PunchRotation(GameObject* object, Vec3 punchEuler, float duration,
                                 int vibrato, float elasticity) {
  return ShapePunch(MakeTransform(detail::Channel::LocalRotation, detail::Mix::PunchEuler,
                                  object, {}, duration),
                    detail::Pack(punchEuler), duration, vibrato, elasticity);
}

Tween TweenRunner::PunchVec2(TweenTarget target, TweenGetter<Vec2> getter,
                             TweenSetter<Vec2> setter, Vec2 punch, float duration, int vibrato,
                             float elasticity) {
  return ShapePunch(MakeTypedAccessor(detail::Mix::Punch, target, std::move(getter),
                                      std::move(setter), {}, duration),
                    detail::Pack(punch), duration, vibrato, elasticity);
}

Tween TweenRunner::PunchVec3(TweenTarget target, TweenGetter<Vec3> getter,
                             TweenSetter<Vec3> setter, Vec3 punch, float duration, int vibrato,
                             float elasticity) {
  return ShapePunch(MakeTypedAccessor(detail::Mix::Punch, target, std::move(getter),
                                      std::move(setter), {}, duration),
                    detail::Pack(punch), duration, vibrato, elasticity);
}

}  // namespace mb
