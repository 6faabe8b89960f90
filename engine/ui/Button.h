#pragma once
// A clickable element: a click on it (or on a child that does not take clicks itself) calls
// the listeners in the order they were added, if the button is interactable. A button takes
// down, up, click, enter, exit and selection, so it stops those from reaching its parents
// even while not interactable, as the common engines' buttons do.

#include <functional>
#include <vector>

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
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Calls the listeners now (a listener added meanwhile waits for the next click).
  void Invoke();

  void OnPointerClick(PointerEventData& data) override;

 private:
  std::vector<Listener> listeners_;
  bool interactable_ = true;
};

}  // namespace mb
