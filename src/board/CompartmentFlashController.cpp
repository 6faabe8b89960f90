/*
 * Fades one plate by a clock: Flash resets the clock and enables the plate, Update lowers the
 * alpha, and Stop hides it at the end or on request.
 */
#include "src/board/CompartmentFlashController.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"

namespace mb {

void CompartmentFlashController::RemapReferences(const CloneMap& map) { map.Remap(plate); }

void CompartmentFlashController::Flash() {
  age_ = 0;
  flashing_ = true;
  if (plate) plate->SetEnabled(true);
  SetAlpha(peakAlpha);
}

void CompartmentFlashController::Stop() {
  flashing_ = false;
  SetAlpha(0);
  if (plate) plate->SetEnabled(false);
}

float CompartmentFlashController::GetAlpha() const {
  return plate && plate->GetSharedMaterial() ? plate->GetSharedMaterial()->mainColor.a : 0.0f;
}

void CompartmentFlashController::SetAlpha(float alpha) {
  // The plate's material is its own (made with the board): changing it allocates nothing.
  if (plate) plate->GetMaterial().mainColor.a = alpha;
}

void CompartmentFlashController::Update() {
  if (!flashing_) return;
  age_ += GetEngine().GetTime().deltaTime;
  // A duration of zero or less ends the flash at the next update.
  const float t = duration > 0 ? std::clamp(age_ / duration, 0.0f, 1.0f) : 1.0f;
  if (t >= 1) {
    Stop();
    return;
  }
  // Squaring drops the glow fast at first: halfway through, 0.45 * 0.5 * 0.5 leaves about 0.11.
  const float left = 1 - t;
  SetAlpha(peakAlpha * left * left);
}

}  // namespace mb
