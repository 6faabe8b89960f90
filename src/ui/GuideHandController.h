#pragma once
// The pointing hand of a guide step, over and over: it presses at `from` (a short dip in
// scale while its ring spreads), glides to `to`, rests, and starts again at `from`. With
// `from` equal to `to` it only taps. It runs on the real clock, so it keeps moving while the
// game is paused; it restarts from the press whenever it shows again.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Image;
class RectTransform;

class GuideHandController : public Component {
 public:
  Vec2 from;                   ///< anchored position of the press, UI units
  Vec2 to;                     ///< anchored position the hand glides to
  float pressSeconds = 0.35f;  ///< the press: the hand dips and the ring spreads
  float moveSeconds = 0.9f;    ///< the glide from `from` to `to`
  float restSeconds = 0.45f;   ///< the pause at `to` before the next press
  float pressScale = 0.86f;    ///< scale at the bottom of the press
  Image* ring = nullptr;       ///< spreads and fades at the fingertip on each press

  /// Seconds of one whole cycle.
  float GetCycleSeconds() const { return pressSeconds + moveSeconds + restSeconds; }
  /// Lays the hand out at `seconds` into its cycle.
  void Pose(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  RectTransform* rect_ = nullptr;
  float ringAlpha_ = 1;
  float elapsed_ = 0;
};

}  // namespace mb
