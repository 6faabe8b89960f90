#include "engine/ui/UiElements.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mb {
namespace {

struct WalkState {
  RectFrame frame;
  int sortingOrder = 0;
  bool underCanvas = false;
};

Vec2 LocalScaleXY(const GameObject& object) {
  const Vec3 s = object.GetTransform().GetLocalScale();
  return {s.x, s.y};
}

/// Whether the object shows a graphic, and whether that graphic takes the pointer.
bool FindGraphic(const GameObject& object, bool& raycastTarget) {
  bool shown = false;
  raycastTarget = false;
  // One pass over the components by type key, no allocation and no dynamic_cast: this runs
  // for every element every frame.
  for (const auto& component : object.GetAllComponents()) {
    if (!component->IsActiveAndEnabled()) continue;
    const void* type = component->GetTypeKey();
    if (type == ComponentTypeKey<Image>()) {
      shown = true;
      raycastTarget = raycastTarget || static_cast<const Image*>(component.get())->GetRaycastTarget();
    } else if (type == ComponentTypeKey<Text>()) {
      shown = true;
      raycastTarget = raycastTarget || static_cast<const Text*>(component.get())->GetRaycastTarget();
    }
  }
  return shown;
}

/// The state for `object`'s subtree; false when the subtree is not drawn.
bool Enter(const GameObject& object, const WalkState& parent, WalkState& state) {
  state = parent;
  const Canvas* canvas = object.GetExactComponent<Canvas>();
  if (canvas && !canvas->IsEnabled()) return false;
  if (canvas && !parent.underCanvas) {
    state.frame = canvas->GetFrame();
    state.sortingOrder = canvas->GetSortingOrder();
    state.underCanvas = true;
    return true;
  }
  if (!parent.underCanvas) return true;  // 3D objects: look for canvases further down
  const RectTransform* rect = object.GetExactComponent<RectTransform>();
  state.frame = rect ? ChildFrame(parent.frame, rect->GetLayout(), LocalScaleXY(object))
                     : PassThroughFrame(parent.frame, LocalScaleXY(object));
  if (canvas && canvas->GetOverrideSorting()) state.sortingOrder = canvas->GetSortingOrder();
  return true;
}

void Walk(GameObject& object, const WalkState& parent, std::vector<UiElement>& out) {
  if (!object.IsActiveSelf() || object.IsDestroyPending()) return;
  WalkState state;
  if (!Enter(object, parent, state)) return;
  bool raycastTarget = false;
  if (state.underCanvas && FindGraphic(object, raycastTarget)) {
    out.push_back({&object, state.frame.WorldRect(),
                   state.sortingOrder, raycastTarget});
  }
  for (const Transform* child : object.GetTransform().GetChildren()) {
    Walk(child->GetGameObject(), state, out);
  }
}

bool HasCanvasAbove(const GameObject& object) {
  for (const Transform* t = object.GetTransform().GetParent(); t; t = t->GetParent()) {
    if (t->GetGameObject().GetExactComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

void CollectUiElements(const Scene& scene, std::vector<UiElement>& out) {
  out.clear();
  // Each live root canvas in creation order; nested ones are reached from their root. The
  // scratch list is reused (one thread) so that a frame allocates nothing here.
  static std::vector<GameObject*> roots;
  roots.clear();
  for (Component* canvas : scene.GetListed<Canvas>()) {
    GameObject& object = canvas->GetGameObject();
    if (!HasCanvasAbove(object)) roots.push_back(&object);
  }
  std::sort(roots.begin(), roots.end(),
            [](const GameObject* a, const GameObject* b) { return a->GetId() < b->GetId(); });
  for (GameObject* root : roots) Walk(*root, WalkState{}, out);
  // Stable by sorting order without std::stable_sort, which takes a heap buffer: an insertion
  // sort, linear here since the walk yields long runs of one order.
  const auto byOrder = [](const UiElement& a, const UiElement& b) { return a.sortingOrder < b.sortingOrder; };
  for (auto it = out.begin(); it != out.end(); ++it) {
    const auto place = std::upper_bound(out.begin(), it, *it, byOrder);
    std::rotate(place, it, it + 1);
  }
}

std::vector<UiElement> CollectUiElements(const Scene& scene) {
  std::vector<UiElement> out;
  CollectUiElements(scene, out);
  return out;
}

GameObject* RaycastUi(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->raycastTarget && it->worldRect.Contains(point)) return it->object;
  }
  return nullptr;
}

GameObject* RaycastUi(const Scene& scene, Vec2 point) {
  return RaycastUi(CollectUiElements(scene), point);
}

}  // namespace mb
