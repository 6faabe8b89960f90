#pragma once
// Makes a button breathe: two pulses up to `scaleAmount` and back to the rest scale, then the
// next pair, until StopPulse. The reward and unlock buttons pulse while they wait for a tap.

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace mb {

class TweenRunner;

class ButtonPulseController : public Component {
 public:
  ButtonPulseController() = default;
  /// A clone takes the tuning, not the original's running cycle.
  ButtonPulseController(const ButtonPulseController& other);

  float delayInterval = 0.0f;  ///< seconds of rest before each pair of pulses
  float scaleAmount = 1.4f;    ///< absolute scale at the top of a pulse, not a factor
  float scaleDuration = 0.6f;  ///< seconds of each half pulse (up or down)
  float startingScale = 1.0f;  ///< rest scale; the element's own x scale once it exists
  Sequence seq;                ///< the running pulse cycle

  /// Restarts the cycle from the rest scale.
  void InitPulse();
  /// Stops every tween of the element where it is (no completion) and puts it back at rest.
  void StopPulse();
  /// Queues one pair of pulses that queues the next pair when it ends.
  void DoPulseCycle();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  TweenRunner* Runner() const;
};

}  // namespace mb
