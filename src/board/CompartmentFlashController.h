#pragma once
// The short glow of a compartment's floor when a bead of its color comes home: a light
// plate over the floor that shows at once and fades out. One per compartment, made with the
// board with its own material; a flash only sets a clock and an alpha, so flashing makes
// nothing and frees nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class MeshRenderer;

class CompartmentFlashController : public Component {
 public:
  MeshRenderer* plate = nullptr;  ///< on a child of this object; hidden between flashes
  float peakAlpha = 0.45f;
  float duration = 0.35f;  ///< seconds of game time

  /// Shows the glow from its brightest; a flash under way starts again.
  void Flash();
  /// Ends a flash at once (the level is cleared).
  void Stop();
  bool IsFlashing() const { return flashing_; }
  float GetAlpha() const;

 protected:
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void SetAlpha(float alpha);

  float age_ = 0;
  bool flashing_ = false;
};

}  // namespace mb
