/*
 * Finds which object takes a pointer event and delivers it to that object's handler components.
 * Search and delivery share one test, an active and enabled handler whose mask holds the event's
 * bit, so the object the search finds is one the delivery can call. ExecutePointerHierarchy joins
 * the two and sends to a single object, not to the parents above it.
 */
#include "engine/ui/PointerHandler.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace mb {
namespace {

bool Takes(const PointerHandler& handler, PointerEventType type) {
  return handler.IsActiveAndEnabled() && handler.Handles(type);
}

void Call(PointerHandler& handler, PointerEventType type, PointerEventData& data) {
  // Handlers on one object share the data, so after a delivery the flag tells only what the last
  // one called did.
  data.used = false;
  switch (type) {
    case PointerEventType::Down: handler.OnPointerDown(data); break;
    case PointerEventType::Up: handler.OnPointerUp(data); break;
    case PointerEventType::Click: handler.OnPointerClick(data); break;
    case PointerEventType::Enter: handler.OnPointerEnter(data); break;
    case PointerEventType::Exit: handler.OnPointerExit(data); break;
    case PointerEventType::Select: handler.OnSelect(data); break;
    case PointerEventType::Deselect: handler.OnDeselect(data); break;
    case PointerEventType::UpdateSelected: handler.OnUpdateSelected(data); break;
  }
}

}  // namespace

bool HasPointerHandler(const GameObject& object, PointerEventType type) {
  if (!object.IsActiveInHierarchy() || object.IsDestroyPending()) return false;
  for (const auto& component : object.GetAllComponents()) {
    const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
    if (handler && Takes(*handler, type)) return true;
  }
  return false;
}

GameObject* FindPointerHandler(GameObject* start, PointerEventType type) {
  // An inactive or dying object does not end the climb; its parent is tried next. A null start
  // gives null.
  for (GameObject* o = start; o;) {
    if (HasPointerHandler(*o, type)) return o;
    Transform* parent = o->GetTransform().GetParent();
    o = parent ? &parent->GetGameObject() : nullptr;
  }
  return nullptr;
}

bool ExecutePointerEvent(GameObject& object, PointerEventType type, PointerEventData& data) {
  if (!object.IsActiveInHierarchy() || object.IsDestroyPending()) return false;
  // The components there now: a handler may add (after them) or destroy components; each
  // one is checked before its call (destroyed components stay allocated, in their place,
  // until the end of the frame), so no snapshot needs the heap.
  bool any = false;
  const auto& components = object.GetAllComponents();
  // With the count fixed, handlers added during the loop wait for the next event; indexing, unlike
  // iterators, survives the list growing.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto* handler = dynamic_cast<PointerHandler*>(components[i].get());
    if (!handler || !Takes(*handler, type)) continue;
    // True means a handler was called, whether or not it used the event.
    any = true;
    Call(*handler, type, data);
  }
  return any;
}

GameObject* ExecutePointerHierarchy(GameObject* start, PointerEventType type,
                                    PointerEventData& data) {
  GameObject* target = FindPointerHandler(start, type);
  if (target) ExecutePointerEvent(*target, type, data);
  return target;
}

}  // namespace mb
