#pragma once
// Easing curves: map a tween's time fraction (0..1) to its value fraction. Every curve
// gives exactly 0 at 0 and exactly 1 at 1; Back and Elastic overshoot in between.

namespace mb {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

/// Number of curves in Ease (for tables over every curve).
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The library's default curve for new tweens.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Shape parameters of the curves that take one.
struct EaseParams {
  float overshoot = 1.70158f;  ///< Back: how far past the end it swings (10% at the default)
  float amplitude = 1.0f;      ///< Elastic: peak height as a fraction of the change; < 1 acts as 1
  float period = 0.0f;         ///< Elastic: oscillation period in time fractions; 0 picks 0.3 (0.45 for InOut)
};

/// Value fraction at time fraction `t` (clamped to 0..1).
float Evaluate(Ease ease, float t, const EaseParams& params = {});

/// The curve's name as written in code ("InOutQuad"), for logs and test names.
const char* GetEaseName(Ease ease);

}  // namespace mb
