#pragma once
// Passed to Component::RemapReferences after a clone: maps every object and component of
// the original subtree to its copy. Pointers to anything outside the subtree stay as they
// are, as the common engines do.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace mb {

class CloneMap {
 public:
  void Add(const GameObject* original, GameObject* clone) { objects_.Add(original, clone); }
  void Add(const Component* original, Component* clone) { components_.Add(original, clone); }
  void ReserveObjects(std::size_t count) { objects_.Reserve(count); }
  void ReserveComponents(std::size_t count) { components_.Reserve(count); }

  GameObject* Map(GameObject* original) const {
    GameObject* const* clone = objects_.Find(original);
    return clone ? *clone : original;
  }
  Transform* Map(Transform* original) const {
    return original ? &Map(&original->GetGameObject())->GetTransform() : nullptr;
  }
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    Component* const* clone = components_.Find(static_cast<const Component*>(original));
    return clone ? static_cast<T*>(*clone) : original;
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
  /// Originals and their copies in one array, sorted when first searched: a clone maps a
  /// handful of objects and components, and a hash map took a heap block for each of them
  /// (a bead is 4 objects and about 10 components; a level of beads makes hundreds of clones).
  template <class Key, class Value>
  class Pairs {
   public:
    void Reserve(std::size_t count) { pairs_.reserve(count); }
    void Add(Key key, Value value) {
      pairs_.emplace_back(key, value);
      sorted_ = false;
    }
    /// The copy last added for `key`, or null.
    Value const* Find(Key key) const {
      if (!sorted_) {
        std::stable_sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) { return std::less<Key>{}(a.first, b.first); });
        sorted_ = true;
      }
      auto after = std::upper_bound(pairs_.begin(), pairs_.end(), key,
                                    [](Key k, const auto& pair) { return std::less<Key>{}(k, pair.first); });
      if (after == pairs_.begin() || std::prev(after)->first != key) return nullptr;
      return &std::prev(after)->second;
    }

   private:
    mutable std::vector<std::pair<Key, Value>> pairs_;
    mutable bool sorted_ = true;
  };

  Pairs<const GameObject*, GameObject*> objects_;
  Pairs<const Component*, Component*> components_;
};

}  // namespace mb
