#pragma once
// The UI as it is drawn: every active graphic (Image or Text) under an enabled canvas, in
// draw order. Canvases draw by sorting order (ties in scene order); inside a canvas, scene
// order depth first, so later siblings draw over earlier ones and children over parents.
// The pointer hits the last drawn raycast target under it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace mb {

class GameObject;
class Scene;

struct UiElement {
  GameObject* object = nullptr;
  Rect worldRect;             ///< screen pixels
  int sortingOrder = 0;       ///< of the canvas it draws with
  bool raycastTarget = false; ///< an active graphic on it takes the pointer
};

/// Fills `out` (cleared first) with the scene's UI elements in draw order.
void CollectUiElements(const Scene& scene, std::vector<UiElement>& out);
std::vector<UiElement> CollectUiElements(const Scene& scene);

/// The topmost raycast target under `point` (screen pixels) in `elements`, or null.
GameObject* RaycastUi(const std::vector<UiElement>& elements, Vec2 point);
GameObject* RaycastUi(const Scene& scene, Vec2 point);

}  // namespace mb
