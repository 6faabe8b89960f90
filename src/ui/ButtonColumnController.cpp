#include "src/ui/ButtonColumnController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mb {

void ButtonColumnController::Arrange() {
  float top = 0;
  for (Transform* child : GetTransform().GetChildren()) {
    GameObject& button = child->GetGameObject();
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect || !button.IsActiveSelf()) continue;
    // Anchored at the column's top centre, pivot at the button's own top centre.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -top});
    top += rect->GetSizeDelta().y + spacing;
  }
}

}  // namespace mb
