/*
 * Forwards an element's pointer and selection events to replaceable handlers, passing the element
 * and dropping the event data.
 */
#include "src/ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"

namespace mb {

// `go` must not be null. Repeated calls return the same listener, so assigning a handler replaces
// the one an earlier caller set.
EventTriggerListener* EventTriggerListener::Get(GameObject* go) {
  if (EventTriggerListener* listener = go->GetComponent<EventTriggerListener>()) return listener;
  return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(PointerEventData&) { Fire(onClick); }
void EventTriggerListener::OnPointerDown(PointerEventData&) { Fire(onDown); }
void EventTriggerListener::OnPointerEnter(PointerEventData&) { Fire(onEnter); }
void EventTriggerListener::OnPointerExit(PointerEventData&) { Fire(onExit); }
void EventTriggerListener::OnPointerUp(PointerEventData&) { Fire(onUp); }
void EventTriggerListener::OnSelect(PointerEventData&) { Fire(onSelect); }
void EventTriggerListener::OnUpdateSelected(PointerEventData&) { Fire(onUpdateSelect); }

void EventTriggerListener::Fire(const Handler& handler) {
  // A copy, so a handler that replaces itself (or destroys the element) runs to its end.
  if (Handler call = handler) call(&GetGameObject());
}

}  // namespace mb
