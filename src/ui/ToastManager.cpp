#include "src/ui/ToastManager.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ToastHandler.h"

namespace mb {

ToastManager* ToastManager::Instance = nullptr;

ToastManager::ToastManager(const ToastManager& other)
    : Component(other),
      ToastPrefab(other.ToastPrefab),
      Parent(other.Parent),
      keepAbove(other.keepAbove),
      clearance(other.clearance) {}

ToastManager::~ToastManager() {
  if (Instance == this) Instance = nullptr;
}

void ToastManager::Awake() { Instance = this; }

// Live toasts call back into this manager when they fade: they go with it.
void ToastManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  for (ToastHandler* toast : ToastList) {
    if (tweens) tweens->KillTarget(&toast->GetGameObject());
    GetScene().Destroy(&toast->GetGameObject());
  }
  ToastList.clear();
}

void ToastManager::RemapReferences(const CloneMap& map) {
  map.Remap(ToastPrefab);
  map.Remap(Parent);
}

void ToastManager::CreatToast(const std::string& str) {
  if (!ToastPrefab || !Parent) return;
  Transform& parent = Parent->GetTransform();
  GameObject* object =
      GetScene().Instantiate(*ToastPrefab, parent.GetPosition(), parent.GetRotation(), &parent);
  auto* toast = object->GetComponent<ToastHandler>();
  if (!toast) {
    GetScene().Destroy(object);
    return;
  }
  ToastList.insert(ToastList.begin(), toast);
  toast->InitToast(str, [this, toast] { Remove(toast); });
  ToastMove(kStackSeconds);
}

// Each bar rests on the one below it: toasts of one height take slot i + 1 at i + 1 heights,
// and a taller new toast never covers an older, shorter one (as placing each at its own
// height times its slot would).
void ToastManager::ToastMove(float speed) {
  if (ToastList.empty()) return;
  const float lift = Lift(ToastList[0]->GetBackgroundHeight());
  float below = 0;  // the top edge of the bar under this one
  for (std::size_t i = 0; i < ToastList.size(); ++i) {
    const float height = ToastList[i]->GetBackgroundHeight();
    const float centre = i == 0 ? height + lift : below + height / 2;
    ToastList[i]->MoveToHeight(speed, centre);
    below = centre + height / 2;
  }
}

// The parent's place suits a phone, where the board lies lower; a tablet or landscape
// window frames the board up to the progress bar, and the stack rises clear of it.
float ToastManager::Lift(float lowestHeight) const {
  const auto* rect = Parent && keepAbove ? Parent->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = rect ? rect->GetRootCanvas() : nullptr;
  const float scale = canvas ? canvas->GetScaleFactor() : 0;
  if (!(scale > 0)) return 0;
  // The lowest bar's centre is one height above the parent: its bottom half a height.
  const float bottom = rect->GetWorldRect().y + scale * lowestHeight / 2;
  return std::max(0.0f, (keepAbove() - bottom) / scale + clearance);
}

// The others keep their places: they move only when the next toast arrives.
void ToastManager::Remove(ToastHandler* toast) {
  ToastList.erase(std::remove(ToastList.begin(), ToastList.end(), toast), ToastList.end());
}

void ShowToast(const std::string& message) {
  if (ToastManager* manager = ToastManager::GetInstance()) manager->CreatToast(message);
}

}  // namespace mb
