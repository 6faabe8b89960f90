#pragma once
// The pointing hand of a guide step, over and over: it presses at `from` (a short dip in
// scale while its ring spreads), glides to `to`, rests, and starts again at `from`. With
// `from` equal to `to`, or with a tap target shown, it only taps. It runs on the real clock, so it keeps moving while the
// game is paused; it restarts from the press whenever it shows again. Its hint, when it has
// one, always says what the hand shows.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Camera;
class Image;
class RectTransform;
class Text;

/// What a hand shows now: an element to tap, or else two world points to glide between,
/// and the words that say so.
struct GuideHandAim {
  const RectTransform* tap = nullptr;
  Vec3 from, to;
  const char* hint = nullptr;
  /// The hand presses beside `from` and glides as far as from `from` to `to`, beside them on
  /// the side of the screen's middle, so that what lies there stays in sight: for a drag of
  /// the tube, which follows the finger's moves wherever the finger presses.
  bool aside = false;
};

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
  /// When set and it answers, the hand shows what it answers: asked again at every press, and
  /// every frame while it taps (so that it follows a button and leaves it as soon as a tap
  /// has done its work); world points are shown where `camera` shows them.
  std::function<bool(GuideHandAim& aim)> aim;
  Camera* camera = nullptr;
  Text* hint = nullptr;  ///< takes the words of each aim
  float asideDistance = 230;  ///< UI units from the points of an aim aside to the fingertip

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
  /// Puts `from` and `to` on the first shown tap target, or on the aim.
  void FollowTargets();
  /// Puts `from` and `to` on the aim; false when it answers nothing.
  bool FollowAim();
  /// The anchored position that puts the hand on the screen point `pixels`.
  Vec2 AnchoredAt(Vec2 pixels);
  /// Puts the hand on `target`, as much smaller as its row shows smaller (tablets shrink the
  /// color buttons' row), so that it stands to the button as on a phone.
  void TapAt(const RectTransform& target);

  RectTransform* rect_ = nullptr;
  float ringAlpha_ = 1;
  float elapsed_ = 0;
  bool tapsAim_ = false;  ///< the last aim was an element to tap
  float size_ = 1;        ///< the hand's scale between presses
};

}  // namespace mb
