#pragma once
// The base of components that react to the pointer (Button, the game's event trigger
// listener). The event system calls, on the object the event goes to:
//   OnPointerEnter / Exit     when the pointer comes over / leaves the object or a child of it
//   OnPointerDown             when the primary pointer presses over it
//   OnPointerUp               when that press is released (wherever the pointer is)
//   OnPointerClick            when it is released over the same object that took the press
//   OnSelect / OnDeselect     when the object becomes / stops being the selected one
//   OnUpdateSelected          every frame while it is the selected one
// Down, up, click and select go to the nearest object, from the one hit upwards, that has
// an active handler for that event; a handler says which events it takes (all by default,
// so a handler on a child swallows every event its parents would have had).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace mb {

enum class PointerEventType : std::uint32_t {
  Down = 1u << 0,
  Up = 1u << 1,
  Click = 1u << 2,
  Enter = 1u << 3,
  Exit = 1u << 4,
  Select = 1u << 5,
  Deselect = 1u << 6,
  UpdateSelected = 1u << 7,
};

using PointerEventMask = std::uint32_t;
constexpr PointerEventMask kAllPointerEvents = 0xFFu;

constexpr PointerEventMask operator|(PointerEventType a, PointerEventType b) {
  return static_cast<PointerEventMask>(a) | static_cast<PointerEventMask>(b);
}
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventType b) {
  return a | static_cast<PointerEventMask>(b);
}

class PointerHandler : public Component {
 public:
  explicit PointerHandler(PointerEventMask handled = kAllPointerEvents) : handled_(handled) {}

  virtual void OnPointerDown(PointerEventData& /*data*/) {}
  virtual void OnPointerUp(PointerEventData& /*data*/) {}
  virtual void OnPointerClick(PointerEventData& /*data*/) {}
  virtual void OnPointerEnter(PointerEventData& /*data*/) {}
  virtual void OnPointerExit(PointerEventData& /*data*/) {}
  virtual void OnSelect(PointerEventData& /*data*/) {}
  virtual void OnDeselect(PointerEventData& /*data*/) {}
  virtual void OnUpdateSelected(PointerEventData& /*data*/) {}

  bool Handles(PointerEventType type) const {
    return (handled_ & static_cast<PointerEventMask>(type)) != 0;
  }
  PointerEventMask GetHandledEvents() const { return handled_; }

 protected:
  void SetHandledEvents(PointerEventMask handled) { handled_ = handled; }

 private:
  PointerEventMask handled_;
};

/// Whether `object` has an active and enabled handler for `type`.
bool HasPointerHandler(const GameObject& object, PointerEventType type);
/// The nearest of `start` and its parents with a handler for `type`, or null.
GameObject* FindPointerHandler(GameObject* start, PointerEventType type);
/// Calls every active handler for `type` on `object`; false when there was none.
bool ExecutePointerEvent(GameObject& object, PointerEventType type, PointerEventData& data);
/// Sends to FindPointerHandler(start, type); returns the object that took it, or null.
GameObject* ExecutePointerHierarchy(GameObject* start, PointerEventType type,
                                    PointerEventData& data);

}  // namespace mb
