#pragma once
// Lets code hang callbacks on the pointer events of any UI element without a class of its
// own:
//   EventTriggerListener::Get(tapToStart)->onDown = [this](GameObject*) { StartPlay(); };
// Each handler gets the listener's own object, even when the press landed on a child of it.
// Like any pointer handler it takes every event, so it also swallows the events that its
// parents would have had.

#include <functional>

#include "engine/ui/PointerHandler.h"

namespace mb {

class GameObject;

class EventTriggerListener : public PointerHandler {
 public:
  using Handler = std::function<void(GameObject*)>;

  EventTriggerListener() = default;
  /// Handlers are set by code at run time, so a clone starts with none.
  EventTriggerListener(const EventTriggerListener& other) : PointerHandler(other) {}

  /// The listener of `go`, added first when it has none.
  static EventTriggerListener* Get(GameObject* go);

  Handler onClick;
  Handler onDown;
  Handler onEnter;
  Handler onExit;
  Handler onUp;
  Handler onSelect;
  Handler onUpdateSelect;  ///< every frame while the element is the selected one

  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(PointerEventData& data) override;
  void OnUpdateSelected(PointerEventData& data) override;

 private:
  void Fire(const Handler& handler);
};

}  // namespace mb
