#pragma once
// The floor surface below the boards: a bead that lands on it while play is on is carried
// back above the board (after 1 s from a solid contact, at once from a trigger).

#include "engine/core/Component.h"

namespace mb {

class GameManager;

class SurfaceController : public Component {
 public:
  GameManager* gameManager = nullptr;  ///< found on the first frame when not set

  void OnCollisionEnter(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  void Start() override;

 private:
  void Return(Collider& other, float delay);
};

}  // namespace mb
