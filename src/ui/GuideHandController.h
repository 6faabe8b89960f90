#pragma once
// The pointing hand of a guide step, over and over: it presses at `from` (a short dip in
// scale while its ring spreads), glides to `to`, rests, and starts again at `from`. With
// `from` equal to `to`, or with a tap target shown, it only taps. It runs on the real clock, so it keeps moving while the
// game is paused; it restarts from the press whenever it shows again.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Camera;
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
  /// When one of these shows (the first button of each color-button layout), the hand taps
  /// the first shown one wherever it is laid out, instead of gliding from `from` to `to`.
  std::vector<RectTransform*> tapTargets;
  /// When set and it answers, the hand glides between two world points (the tube, the
  /// beads, a compartment), read again at every press, where `camera` shows them.
  std::function<bool(Vec3& from, Vec3& to)> worldPath;
  Camera* camera = nullptr;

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
  /// Puts `from` and `to` on the first shown tap target, or on the world path.
  void FollowTargets();
  /// The anchored position that puts the hand on the screen point `pixels`.
  Vec2 AnchoredAt(Vec2 pixels);

  RectTransform* rect_ = nullptr;
  float ringAlpha_ = 1;
  float elapsed_ = 0;
};

}  // namespace mb
