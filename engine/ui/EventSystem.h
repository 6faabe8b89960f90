#pragma once
// Delivers the primary pointer to UI elements, once per frame at the start of the frame.
// Each frame, in this order:
//   1. OnUpdateSelected to the selected object
//   2. the pointer is raycast (see UiElements.h); if the pointer is present or pressed,
//      hover moves to the hit object: OnPointerExit to each previously hovered object that
//      is not the hit object or one of its parents (from the bottom up), then OnPointerEnter
//      to each of the hit object and its parents not hovered before (from the bottom up)
//   3. on a press: OnDeselect to the old selection when the press selects something else,
//      OnPointerDown (bubbling), then OnSelect to the nearest select handler of the hit
//      object, which becomes the selected object (pressing on nothing clears the selection)
//   4. on a release: OnPointerUp to the pressed object, then OnPointerClick to it if the
//      nearest click handler of the hit object is that same object
//   5. when the pointer is gone (a finger lifted, the mouse left the window), every hovered
//      object gets OnPointerExit
// Enter and exit go to every object on the hovered chain, not bubbled; the others bubble to
// the nearest handler (PointerHandler.h). Objects that are inactive or being destroyed get
// nothing and drop out of hover, press and selection.
//
// Order of systems: BeginFrame samples Input first (Input samples once per frame, whoever
// asks first), so the event system may be added before or after Input.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiElements.h"

namespace mb {

class Input;
class Scene;

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Input& input);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  ~EventSystem() override;

  /// Adds this as a system of `engine` and provides it (engine.Find<EventSystem>()).
  void Install(Engine& engine);

  void BeginFrame(Engine& engine) override;
  /// One frame of pointer handling against the input's current state; `realTime` (seconds)
  /// counts double clicks.
  void Process(Scene& scene, double realTime = 0);

  /// The topmost raycast target under the pointer this frame, or null (the common
  /// "is the pointer over the UI" check before handling a 3D tap).
  GameObject* GetCurrentRaycast() const { return data_.pointerCurrentRaycast; }
  bool IsPointerOverUi() const { return data_.pointerCurrentRaycast != nullptr; }
  GameObject* GetHovered() const { return data_.pointerEnter; }
  GameObject* GetPressed() const { return data_.pointerPress; }
  GameObject* GetSelected() const { return selected_; }
  /// Selects `object` (null clears), with OnDeselect / OnSelect as on a press.
  void SetSelected(GameObject* object);
  const PointerEventData& GetEventData() const { return data_; }
  /// The elements of the last Process, in draw order (none when it had no pointer to track).
  const std::vector<UiElement>& GetElements() const { return elements_; }

 private:
  struct Tracker;

  void Watch(Scene& scene);
  void Forget(const GameObject& object);
  void DropDead();
  void UpdateHover(GameObject* target);
  void Press(GameObject* hit, double realTime);
  void Release(GameObject* hit);

  Input* input_;
  std::shared_ptr<Tracker> tracker_;
  Scene* watchedScene_ = nullptr;
  PointerEventData data_;
  std::vector<GameObject*> hovered_;  // bottom first
  std::vector<GameObject*> chainScratch_, hoveredBefore_;  ///< UpdateHover's, kept for their room
  std::vector<UiElement> elements_;
  GameObject* selected_ = nullptr;
  GameObject* lastPressed_ = nullptr;
};

}  // namespace mb
