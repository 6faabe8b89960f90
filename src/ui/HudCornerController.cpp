/*
 * Works out each frame how much the canvas's minimum height shrinks the corner, and scales it back
 * up by that ratio.
 */
#include "src/ui/HudCornerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace mb {

float HudCornerController::CornerScale() const {
  const auto* rect = GetGameObject().GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->GetRootCanvas() : nullptr;
  if (!canvas) return 1;
  CanvasScaler unfloored = canvas->GetScaler();
  unfloored.minimumHeight = 0;
  const float floored = canvas->GetScaleFactor();
  const float own = ComputeCanvasScale(unfloored, canvas->GetScreenSize());
  // An own scale of 0.75 over a floored 0.5 gives 1.5; a ratio below 1 is raised to 1.
  return floored > 0 ? std::max(1.0f, own / floored) : 1.0f;
}

void HudCornerController::Apply() {
  const float scale = CornerScale();
  if (GetTransform().GetLocalScale() != Vec3::One() * scale) GetTransform().SetLocalScale(Vec3::One() * scale);
}

}  // namespace mb
