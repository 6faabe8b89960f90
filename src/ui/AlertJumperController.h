#pragma once
// Makes an alert badge hop now and then: every two seconds a one-second punch upwards that
// settles exactly back on the badge's rest position. It runs for as long as the badge lives.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace mb {

class RectTransform;

class AlertJumperController : public Component {
 public:
  static constexpr float kJumpDelay = 2.0f;     ///< seconds of rest before each jump
  static constexpr float kJumpDuration = 1.0f;  ///< seconds of each jump
  static constexpr int kJumpVibrato = 10;
  static constexpr float kJumpElasticity = 1.0f;

  AlertJumperController() = default;
  /// A clone takes the jump height; its own rect and rest position come at its creation.
  AlertJumperController(const AlertJumperController& other);

  RectTransform* rect = nullptr;  ///< the animated element: its own rect transform
  Vec2 startPos;                  ///< rest anchored position, read at creation
  float jumpAmount = 25.0f;       ///< UI units of the jump's first swing

  /// Waits, jumps once, then queues the next wait and jump.
  void DoJumpCycle();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Tween jump_;
};

}  // namespace mb
