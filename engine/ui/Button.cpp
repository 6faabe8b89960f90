/*
 * Turns pointer events into listener calls and a pressed look. Down, up, enter and exit just keep
 * two flags, which IsPressed combines with the interactable and enabled state; a click runs the
 * listener list through Invoke. PressLookOf reads the pressed state back for drawing.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mb {
namespace {

constexpr PointerEventMask kButtonEvents =
    PointerEventType::Down | PointerEventType::Up | PointerEventType::Click |
    PointerEventType::Enter | PointerEventType::Exit | PointerEventType::Select |
    PointerEventType::Deselect;

}  // namespace

Button::Button() : PointerHandler(kButtonEvents) {}

// The flags down_ and over_ start false, so a copy of a pressed button is not pressed.
Button::Button(const Button& other) : PointerHandler(other), interactable_(other.interactable_) {}

void Button::AddListener(Listener listener) {
  if (!listener) return;
  if (!listeners_) {
    listeners_ = std::make_shared<std::vector<Listener>>();
  } else if (listeners_.use_count() > 1) {
    listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);  // a running Invoke keeps the old list
  }
  listeners_->push_back(std::move(listener));
}

void Button::Invoke() {
  // Held here: a listener may add or remove listeners, or destroy this button.
  const std::shared_ptr<const std::vector<Listener>> listeners = listeners_;
  if (!listeners) return;
  for (const Listener& listener : *listeners) listener();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (!interactable_ || !IsActiveAndEnabled()) return;
  data.Use();
  // Comes last because a listener may destroy this button.
  Invoke();
}

PressLook PressLookOf(const GameObject& object) {
  // Starts at the object itself and stops at the nearest pressed button, so nested pressed buttons
  // do not multiply their scales.
  for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
    const GameObject& at = t->GetGameObject();
    const auto* button = at.GetComponent<Button>();
    if (!button || !button->IsPressed()) continue;
    const auto* rect = at.GetComponent<RectTransform>();
    return {kPressedScale, kPressedShade, rect ? rect->GetWorldCenter() : Vec2{}};
  }
  return {};
}

void Button::OnPointerDown(PointerEventData& /*data*/) {
  down_ = true;
  // Set here too: after a disable and re-enable under a resting pointer, no new enter event need
  // arrive.
  over_ = true;
}

void Button::OnPointerUp(PointerEventData& /*data*/) { down_ = false; }

void Button::OnPointerEnter(PointerEventData& /*data*/) { over_ = true; }

void Button::OnPointerExit(PointerEventData& /*data*/) { over_ = false; }

}  // namespace mb
