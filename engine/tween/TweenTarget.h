#pragma once
// What a tween belongs to: the pointer that KillTarget matches and, when it is a scene
// object or one of its components, the object whose freeing drops the tween.

#include <cstddef>

#include "engine/core/Component.h"

namespace mb {

class GameObject;

struct TweenTarget {
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(const void* p) : pointer(p) {}
  TweenTarget(const GameObject* object) : pointer(object), link(object) {}
  /// The component must be attached to an object.
  TweenTarget(const Component* component)
      : pointer(component), link(component ? &component->GetGameObject() : nullptr) {}

  const void* pointer = nullptr;
  const GameObject* link = nullptr;
};

}  // namespace mb
