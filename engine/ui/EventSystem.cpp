/*
 * Turns the input state of a frame into pointer events on UI objects. Process drops dead objects,
 * raycasts the collected elements, then moves hover, handles a press and handles a release, in
 * that order, so that handlers see the hover state of the same frame. The press, hover and
 * selection pointers last from frame to frame without owning their objects; Forget clears them
 * when the scene destroys an object, and DropDead clears those that went inactive. Handlers run in
 * the middle of these steps and may change the scene.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace mb {
namespace {

constexpr double kMultiClickSeconds = 0.3;

bool Contains(const std::vector<GameObject*>& list, const GameObject* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

bool IsLive(const GameObject* object) {
  return object && object->IsActiveInHierarchy() && !object->IsDestroyPending();
}

void DropIfDead(GameObject*& object) {
  if (object && !IsLive(object)) object = nullptr;
}

void ChainUp(GameObject* object, std::vector<GameObject*>& chain) {
  chain.clear();
  for (GameObject* o = object; o;) {
    chain.push_back(o);
    Transform* parent = o->GetTransform().GetParent();
    o = parent ? &parent->GetGameObject() : nullptr;
  }
}

}  // namespace

// Shared with the scene's destroy listener, which must not outlive this system.
struct EventSystem::Tracker {
  EventSystem* owner;
};

EventSystem::EventSystem(Input& input)
    : input_(&input), tracker_(std::make_shared<Tracker>(Tracker{this})) {
  // Room for deep UI chains up front: the first press in play must not grow them.
  constexpr std::size_t kChainRoom = 32;
  for (auto* chain : {&hovered_, &chainScratch_, &hoveredBefore_}) chain->reserve(kChainRoom);
}

EventSystem::~EventSystem() = default;

void EventSystem::Install(Engine& engine) {
  engine.AddSystem(*this);
  engine.Provide<EventSystem>(this);
  Watch(engine.GetScene());
}

void EventSystem::BeginFrame(Engine& engine) {
  input_->BeginFrame(engine);
  // Unscaled time keeps the double-click window the same length when game time is slowed or
  // paused.
  Process(engine.GetScene(), engine.GetTime().unscaledTime);
}

void EventSystem::Watch(Scene& scene) {
  // Process calls this each frame; without the test, each call would add another listener to the
  // scene.
  if (watchedScene_ == &scene) return;
  watchedScene_ = &scene;
  std::weak_ptr<Tracker> weak = tracker_;
  scene.AddDestroyListener([weak](GameObject& object) {
    // Once tracker_ has gone with this system, the lock fails and the listener does nothing.
    if (auto tracker = weak.lock()) tracker->owner->Forget(object);
  });
}

void EventSystem::Forget(const GameObject& object) {
  auto drop = [&object](GameObject*& p) {
    if (p == &object) p = nullptr;
  };
  drop(data_.pointerCurrentRaycast);
  drop(data_.pointerEnter);
  drop(data_.pointerPress);
  drop(data_.rawPointerPress);
  drop(selected_);
  // Otherwise a new object at the same address could count as the second click of a double click.
  drop(lastPressed_);
  hovered_.erase(std::remove(hovered_.begin(), hovered_.end(), &object), hovered_.end());
  elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                 [&object](const UiElement& e) { return e.object == &object; }),
                  elements_.end());
}

void EventSystem::DropDead() {
  DropIfDead(data_.pointerEnter);
  DropIfDead(data_.pointerPress);
  DropIfDead(data_.rawPointerPress);
  DropIfDead(selected_);
  DropIfDead(lastPressed_);
  hovered_.erase(std::remove_if(hovered_.begin(), hovered_.end(),
                                [](const GameObject* o) { return !IsLive(o); }),
                 hovered_.end());
}

void EventSystem::Process(Scene& scene, double realTime) {
  Watch(scene);
  DropDead();
  const Input& input = *input_;
  data_.position = input.GetMousePosition();
  data_.delta = input.GetMouseDelta();
  if (selected_) ExecutePointerEvent(*selected_, PointerEventType::UpdateSelected, data_);

  const bool down = input.GetMouseButtonDown(0);
  const bool up = input.GetMouseButtonUp(0);
  const bool present = input.IsPointerPresent();
  // A lifted finger may no longer be present in the frame that reports its release; counting up as
  // tracking still finds the object to click.
  const bool tracking = present || down || up;
  // The walk over the UI only while a pointer is there to hit it: a lifted finger costs none.
  if (tracking) CollectUiElements(scene, elements_);
  else elements_.clear();
  GameObject* hit = tracking ? RaycastUi(elements_, data_.position) : nullptr;
  data_.pointerCurrentRaycast = hit;

  if (tracking) UpdateHover(hit);
  if (down) Press(hit, realTime);
  if (up) Release(hit);
  // After Release, so that a finger's last frame delivers up and click before the exits.
  if (!present) UpdateHover(nullptr);
}

void EventSystem::UpdateHover(GameObject* target) {
  // Kept buffers: this runs every frame a pointer is there.
  std::vector<GameObject*>& chain = chainScratch_;
  ChainUp(target, chain);
  // The chain is compared as well, since the same target can have new parents, or DropDead may
  // have removed one of them.
  if (target == data_.pointerEnter && chain == hovered_) return;
  // Copies: handlers may activate, deactivate or destroy objects while we call them.
  std::vector<GameObject*>& before = hoveredBefore_;
  before = hovered_;
  for (GameObject* object : before) {
    // Moving from a button to its sibling sends exit to the first and enter to the second; their
    // shared parents are in both chains and get neither.
    if (!Contains(chain, object)) ExecutePointerEvent(*object, PointerEventType::Exit, data_);
  }
  data_.pointerEnter = target;
  hovered_ = chain;
  for (GameObject* object : chain) {
    if (!Contains(before, object)) ExecutePointerEvent(*object, PointerEventType::Enter, data_);
  }
}

void EventSystem::Press(GameObject* hit, double realTime) {
  data_.pressPosition = data_.position;
  data_.eligibleForClick = true;
  data_.rawPointerPress = hit;
  GameObject* selectTarget = FindPointerHandler(hit, PointerEventType::Select);
  // The old selection is cleared before the down event, the new one set after it.
  if (selected_ && selectTarget != selected_) SetSelected(nullptr);

  GameObject* pressed = ExecutePointerHierarchy(hit, PointerEventType::Down, data_);
  // With no down handler the nearest click handler counts as pressed, because Release clicks only
  // an object that was pressed.
  if (!pressed) pressed = FindPointerHandler(hit, PointerEventType::Click);
  // The window runs from the previous press, not from its release: presses on one object at 1.0,
  // 1.2 and 1.6 seconds count 1, 2 and 1.
  const bool again = pressed && pressed == lastPressed_ &&
                     realTime - data_.clickTime < kMultiClickSeconds;
  data_.clickCount = again ? data_.clickCount + 1 : 1;
  data_.clickTime = realTime;
  data_.pointerPress = pressed;
  lastPressed_ = pressed;

  if (selectTarget && HasPointerHandler(*selectTarget, PointerEventType::Select)) {
    SetSelected(selectTarget);
  }
}

void EventSystem::Release(GameObject* hit) {
  GameObject* pressed = data_.pointerPress;
  if (pressed) ExecutePointerEvent(*pressed, PointerEventType::Up, data_);
  GameObject* clickHandler = FindPointerHandler(hit, PointerEventType::Click);
  // Releasing over a child of the pressed object still clicks if the search upwards ends at the
  // same handler; dragging off to another handler does not.
  if (pressed && pressed == clickHandler && data_.eligibleForClick) {
    ExecutePointerEvent(*pressed, PointerEventType::Click, data_);
  }
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
  if (object == selected_) return;
  GameObject* old = selected_;
  // Cleared before the event, so a deselect handler that clears the selection again returns at
  // once instead of recursing.
  selected_ = nullptr;
  if (IsLive(old)) ExecutePointerEvent(*old, PointerEventType::Deselect, data_);
  selected_ = object;
  if (object) ExecutePointerEvent(*object, PointerEventType::Select, data_);
}

}  // namespace mb
