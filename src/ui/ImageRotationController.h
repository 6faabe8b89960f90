#pragma once
// Spins a UI image about the screen normal (its own forward axis), at a steady speed on the
// game clock: a rotating glow behind a reward, a loading ring.

#include "engine/core/Component.h"

namespace mb {

class ImageRotationController : public Component {
 public:
  float rotationSpeed = 0.0f;  ///< degrees per second of game time

 protected:
  void Update() override;
};

}  // namespace mb
