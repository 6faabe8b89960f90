#include "engine/ui/Button.h"

namespace mb {
namespace {

constexpr PointerEventMask kButtonEvents =
    PointerEventType::Down | PointerEventType::Up | PointerEventType::Click |
    PointerEventType::Enter | PointerEventType::Exit | PointerEventType::Select |
    PointerEventType::Deselect;

}  // namespace

Button::Button() : PointerHandler(kButtonEvents) {}

Button::Button(const Button& other) : PointerHandler(other), interactable_(other.interactable_) {}

void Button::AddListener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::Invoke() {
  // A copy: a listener may add or remove listeners, or destroy this button.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) listener();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (!interactable_ || !IsActiveAndEnabled()) return;
  data.Use();
  Invoke();
}

}  // namespace mb
