#include "src/ui/ToastManager.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "src/ui/ToastHandler.h"

namespace mb {

ToastManager* ToastManager::Instance = nullptr;

ToastManager::ToastManager(const ToastManager& other)
    : Component(other), ToastPrefab(other.ToastPrefab), Parent(other.Parent) {}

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
  float below = 0;  // the top edge of the bar under this one
  for (std::size_t i = 0; i < ToastList.size(); ++i) {
    const float height = ToastList[i]->GetBackgroundHeight();
    const float centre = i == 0 ? height : below + height / 2;
    ToastList[i]->MoveToHeight(speed, centre);
    below = centre + height / 2;
  }
}

// The others keep their places: they move only when the next toast arrives.
void ToastManager::Remove(ToastHandler* toast) {
  ToastList.erase(std::remove(ToastList.begin(), ToastList.end(), toast), ToastList.end());
}

void ShowToast(const std::string& message) {
  if (ToastManager* manager = ToastManager::GetInstance()) manager->CreatToast(message);
}

}  // namespace mb
