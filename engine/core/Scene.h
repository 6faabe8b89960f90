#pragma once
// Owns every scene object. Objects are made, cloned, found and destroyed here; destruction
// is deferred to the end of the frame, but a destroyed object's callbacks stop at once.
// Frame-wide walks (Start, FixedUpdate, Update) go over a flat list of components by index,
// so callbacks may add, activate, re-parent or destroy objects while a walk runs.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace mb {

class Engine;

class Scene {
 public:
  explicit Scene(Engine* engine = nullptr) : engine_(engine) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  /// The engine this scene runs in; null for a bare scene in a test.
  Engine* GetEngine() const { return engine_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` and its subtree under `parent` (keeping local values). Each
  /// component is copy-constructed and then remaps its references into the copy.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Same, then places the copy's root at a world position and rotation.
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);

  /// Marks the object and its subtree for destruction at the end of the frame. From now on
  /// they get no callbacks (OnDisable is called at once, OnDestroy when freed).
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  /// Destroys every root that is not keep-alive (a scene change).
  void UnloadAll();

  /// First active object with that name, or null. Searches in creation order.
  GameObject* Find(std::string_view name) const;
  /// Same, including inactive objects.
  GameObject* FindIncludingInactive(std::string_view name) const;
  /// A copy of the list of objects without a parent, in creation order: for callers that
  /// create or destroy objects while they go over it.
  std::vector<GameObject*> GetRootObjects() const;
  /// Calls `visit(GameObject&)` for each object without a parent, in creation order, and
  /// allocates nothing: for the walks of every frame (drawing). Objects made during the walk
  /// are visited too when they are roots.
  template <class Visit>
  void ForEachRoot(Visit&& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (!o.GetTransform().GetParent() && !o.IsDestroyPending()) visit(o);
    }
  }
  std::size_t GetObjectCount() const { return objects_.size(); }

  /// Components of one kind that list themselves here while they are active and enabled
  /// (canvases, say), so that a system reaches them without walking every object. In the
  /// order they were listed.
  template <class T>
  void AddListed(T* component) {
    ListFor(ListKey<T>()).push_back(component);
  }
  template <class T>
  void RemoveListed(T* component) {
    auto& list = ListFor(ListKey<T>());
    list.erase(std::remove(list.begin(), list.end(), component), list.end());
  }
  template <class T>
  const std::vector<Component*>& GetListed() const {
    for (const auto& [key, list] : listed_) {
      if (key == ListKey<T>()) return list;
    }
    static const std::vector<Component*> none;
    return none;
  }

  /// Called with each object just before it is freed (tweens and physics forget it).
  using DestroyListener = std::function<void(GameObject&)>;
  void AddDestroyListener(DestroyListener listener);

  /// Wakes every component added as exactly T whose Update calls sleep (Component::SleepUpdates).
  template <class T>
  void WakeUpdatesOf() {
    WakeUpdatesOf(ComponentTypeKey<T>());
  }

  // Driven by the Engine's frame loop (and by tests).
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  /// Frees what was destroyed during the frame.
  void FlushDestroyed();

 private:
  friend class GameObject;
  friend class Component;

  template <class T>
  static const void* ListKey() {
    return ComponentTypeKey<T>();
  }
  std::vector<Component*>& ListFor(const void* key) {
    for (auto& [k, list] : listed_) {
      if (k == key) return list;
    }
    listed_.emplace_back(key, std::vector<Component*>{});
    return listed_.back().second;
  }

  void Register(Component* component) {
    if (!component->IsHookUnused(ComponentHook::FixedUpdate)) fixedUpdaters_.push_back(component);
    if (!component->IsHookUnused(ComponentHook::Update)) {
      component->updateSlot_ = static_cast<std::uint32_t>(updaters_.size());
      updaters_.push_back(component);
      updatesAsleep_.push_back(0);
    }
  }
  void WakeUpdatesOf(const void* typeKey);
  /// Takes the destroyed components out of the Update walk, keeping the others' order.
  void DropDestroyedUpdaters();
  /// A component that became live before its Start; RunStarts takes it from here.
  void QueueStart(Component* component) { pendingStarts_.push_back(component); }
  /// Appends `root` and its subtree to subtreeSnapshots_. Walks that call back (activation,
  /// destruction) go over such a snapshot; nested walks stack theirs behind it and take them
  /// off again, so the buffer is only grown, never made anew.
  void SnapshotSubtree(GameObject& root);
  void MarkDestroyed(GameObject& object);
  GameObject* CloneTree(const GameObject& original, Transform* parent, class CloneMap& map,
                        std::vector<GameObject*>& made);

  Engine* engine_;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The components whose type overrides the hook, in the order added (most have neither).
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  /// Beside updaters_, one per entry: 1 while that component's Update calls sleep. The walk
  /// reads only this for a sleeper, so a thousand dormant ones cost it a few cache lines.
  std::vector<std::uint8_t> updatesAsleep_;
  std::vector<Component*> pendingStarts_;  ///< may repeat or hold ones no longer waiting
  std::vector<GameObject*> pendingObjects_;
  std::vector<GameObject*> subtreeSnapshots_;
  std::vector<Component*> pendingComponents_;
  std::vector<DestroyListener> destroyListeners_;
  std::vector<std::pair<const void*, std::vector<Component*>>> listed_;
};

}  // namespace mb
