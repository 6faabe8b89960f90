#pragma once
// A scene object: a name, an active flag, a transform, a layer and components. Objects are
// owned by their Scene; make them with Scene::CreateObject or Scene::Instantiate and remove
// them with Scene::Destroy.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace mb {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Unique within the run, never reused.
  std::uint64_t GetId() const { return id_; }
  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool IsActiveSelf() const { return activeSelf_; }
  /// Active itself and every parent active.
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  /// Physics layer, 0..31.
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);

  /// Survives Scene::UnloadAll (a scene change).
  bool IsKeepAlive() const { return keepAlive_; }
  void SetKeepAlive(bool keep) { keepAlive_ = keep; }
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->unusedHooks_ = UnusedHooksOf<T>();
    Attach(std::move(component), &ClonerFor<T>, ComponentTypeKey<T>());
    return raw;
  }

  /// First component of type T (or derived from it), or null. A final T has no derived
  /// types, so its key finds it without dynamic_cast (the physics events ask for a bead's
  /// controller by its collider many times a step).
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_final_v<T>) return GetExactComponent<std::remove_cv_t<T>>();
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  /// First component added as exactly T (not as a type derived from it), or null; no
  /// dynamic_cast, for walks that run every frame.
  template <class T>
  T* GetExactComponent() const {
    for (const auto& c : components_) {
      if (!c->destroyed_ && c->typeKey_ == ComponentTypeKey<T>()) return static_cast<T*>(c.get());
    }
    return nullptr;
  }

  /// Calls `visit` with each live component added as exactly T, in order; no dynamic_cast
  /// and no list made, for walks that run every frame.
  template <class T, class Visit>
  void ForEachExactComponent(Visit&& visit) const {
    for (const auto& c : components_) {
      if (!c->destroyed_ && c->typeKey_ == ComponentTypeKey<T>()) visit(*static_cast<T*>(c.get()));
    }
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }

  /// First T on this object or any descendant (depth first); inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (includeInactive || IsActiveInHierarchy()) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (Transform* child : transform_.GetChildren()) {
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  /// First T on this object or any parent.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->GetParent()) {
      if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components_; }
  /// False when no component ever added here overrides `hook`: callers may skip the object.
  bool MayUseHook(ComponentHook hook) const { return (usedHooks_ & static_cast<std::uint8_t>(hook)) != 0; }
  /// The ComponentHook bits of MayUseHook.
  std::uint8_t GetUsedHooks() const { return usedHooks_; }
  /// GetUsedHooks for a copy kept elsewhere: from now on, their growth moves GetHookGrowths.
  std::uint8_t KeepUsedHooks() const {
    hooksKept_ = true;
    return usedHooks_;
  }
  /// Moves on whenever the used hooks of an object whose hooks were kept (KeepUsedHooks)
  /// grow, so that the copy (the physics events keep one per collider) is read again. Objects
  /// nobody keeps a copy of (a flash, a confetti piece made in play) do not move it.
  static std::uint64_t GetHookGrowths() { return hookGrowths_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  template <class T>
  static std::unique_ptr<Component> ClonerFor(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(original));
    } else {
      return nullptr;
    }
  }

  /// The hooks T inherits from Component unchanged: `&T::Hook` then points to a member of
  /// Component. An override makes it point into T or one of its bases, or (behind protected
  /// or private access, which this friend of Component's does not get) not compile: either
  /// way the hook counts as used.
  template <class T>
  static constexpr std::uint8_t UnusedHooksOf() {
    using Step = void (Component::*)();
    using Event = void (Component::*)(Collider&);
    std::uint8_t unused = 0;
    const auto note = [&unused](bool inherited, ComponentHook hook) {
      if (inherited) unused |= static_cast<std::uint8_t>(hook);
    };
    if constexpr (requires { &T::FixedUpdate; }) {
      note(std::is_same_v<decltype(&T::FixedUpdate), Step>, ComponentHook::FixedUpdate);
    }
    if constexpr (requires { &T::Update; }) note(std::is_same_v<decltype(&T::Update), Step>, ComponentHook::Update);
    if constexpr (requires { &T::OnTriggerEnter; }) {
      note(std::is_same_v<decltype(&T::OnTriggerEnter), Event>, ComponentHook::TriggerEnter);
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
      note(std::is_same_v<decltype(&T::OnTriggerStay), Event>, ComponentHook::TriggerStay);
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
      note(std::is_same_v<decltype(&T::OnTriggerExit), Event>, ComponentHook::TriggerExit);
    }
    if constexpr (requires { &T::OnCollisionEnter; }) {
      note(std::is_same_v<decltype(&T::OnCollisionEnter), Event>, ComponentHook::CollisionEnter);
    }
    return unused;
  }

  void Attach(std::unique_ptr<Component> component, Component::Cloner cloner, const void* typeKey);
  /// Re-checks every component of this object and its subtree after an activity change.
  void OnHierarchyActivityChanged();
  void RefreshComponents();

  // What the physics passes read of every bead's objects each step (the layer, the
  // transform's parent and version) comes first.
  Scene* scene_;
  std::uint64_t id_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool keepAlive_ = false;
  bool destroyPending_ = false;
  std::uint8_t usedHooks_ = 0;  ///< ComponentHook bits some component added here overrides
  mutable bool hooksKept_ = false;
  Transform transform_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::uint64_t hookGrowths_ = 1;  ///< 0 is never current
};

}  // namespace mb
