#pragma once
// Passed to Component::RemapReferences after a clone: maps every object and component of
// the original subtree to its copy. Pointers to anything outside the subtree stay as they
// are, as the common engines do.

#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace mb {

class CloneMap {
 public:
  void Add(const GameObject* original, GameObject* clone) { objects_[original] = clone; }
  void Add(const Component* original, Component* clone) { components_[original] = clone; }

  GameObject* Map(GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }
  Transform* Map(Transform* original) const {
    return original ? &Map(&original->GetGameObject())->GetTransform() : nullptr;
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = components_.find(static_cast<const Component*>(original));
    return it == components_.end() ? original : static_cast<T*>(it->second);
  }

  /// Rewrites `pointer` in place: `map.Remap(target);`
  template <class T>
  void Remap(T*& pointer) const {
    pointer = Map(pointer);
  }
  template <class Container>
  void RemapAll(Container& pointers) const {
    for (auto& p : pointers) Remap(p);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace mb
