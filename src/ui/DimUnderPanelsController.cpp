/*
 * Start records the colors of the element's image and its direct children's texts, and Update
 * blends those through the panels each frame. Starting from the kept colors stops the dimming from
 * adding up. A color set elsewhere after Start is overwritten.
 */
#include "src/ui/DimUnderPanelsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mb {

Color DimUnderPanelsController::ThroughPanels(Color color) const {
  const auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return color;
  const Vec2 middle = rect->GetWorldRect().Center();
  for (const Image* panel : panels) {
    if (!panel || !panel->GetGameObject().IsActiveInHierarchy()) continue;
    const auto* area = panel->GetGameObject().GetComponent<RectTransform>();
    // Only the element's middle is tested, so a panel covering just an edge does not dim it.
    if (!area || !area->GetWorldRect().Contains(middle)) continue;
    const Color over = panel->GetColor();
    // Red 1 under two black panels of alpha 0.5 becomes 0.5, then 0.25.
    color = {Lerp(color.r, over.r, over.a), Lerp(color.g, over.g, over.a), Lerp(color.b, over.b, over.a), color.a};
  }
  return color;
}

void DimUnderPanelsController::Start() {
  if (auto* image = GetGameObject().GetComponent<Image>()) kept_.push_back({image, nullptr, image->GetColor()});
  for (const Transform* child : GetTransform().GetChildren()) {
    if (auto* text = child->GetGameObject().GetComponent<Text>()) kept_.push_back({nullptr, text, text->GetColor()});
  }
}

void DimUnderPanelsController::Update() {
  for (const Kept& k : kept_) {
    const Color shown = ThroughPanels(k.color);
    if (k.image) k.image->SetColor(shown);
    if (k.text) k.text->SetColor(shown);
  }
}

}  // namespace mb
