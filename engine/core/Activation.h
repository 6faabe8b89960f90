#pragma once
// Showing and hiding scene references that a scene may leave unset (an optional button, a
// panel one layout lacks): showing is activation, and an unset one is passed by.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace mb {

inline void Show(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline void Show(Component* component, bool active) {
  if (component) component->GetGameObject().SetActive(active);
}

}  // namespace mb
