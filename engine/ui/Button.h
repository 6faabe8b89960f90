#pragma once
// A clickable element: a click on it (or on a child that does not take clicks itself) calls
// the listeners in the order they were added, if the button is interactable. A button takes
// down, up, click, enter, exit and selection, so it stops those from reaching its parents
// even while not interactable, as the common engines' buttons do. While the primary pointer
// holds an interactable button down and stays over it, the button is pressed: the UI
// renderer draws it (and everything under it) a little smaller and darker.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace mb {

class Button : public PointerHandler {
 public:
  using Listener = std::function<void()>;

  Button();
  /// A copy keeps the interactable flag; listeners are wired at run time and stay behind.
  Button(const Button& other);

  bool IsInteractable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  void AddListener(Listener listener);
  void RemoveAllListeners() { listeners_.reset(); }
  int GetListenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }
  /// Calls the listeners now (a listener added meanwhile waits for the next click).
  void Invoke();

  /// Held down by the pointer, which is still over it.
  bool IsPressed() const { return down_ && over_ && interactable_ && IsActiveAndEnabled(); }

  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void OnDisable() override { down_ = over_ = false; }

 private:
  /// Shared with a running Invoke, which holds on to the list it started with: a change made
  /// meanwhile goes to a copy, so a click copies nothing.
  std::shared_ptr<std::vector<Listener>> listeners_;
  bool interactable_ = true;
  bool down_ = false;
  bool over_ = false;
};

/// How a pressed button shows: it and everything under it drawn `scale` times as large about
/// `pivot` (the button's centre, screen pixels), colors times `shade`. 1 and 1 when no
/// button at or above the object is pressed.
struct PressLook {
  float scale = 1;
  float shade = 1;
  Vec2 pivot;
};
inline constexpr float kPressedScale = 0.93f;
inline constexpr float kPressedShade = 0.8f;

PressLook PressLookOf(const GameObject& object);

}  // namespace mb
