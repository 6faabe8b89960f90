#pragma once
// The base of every controller on a scene object. The engine calls the lifecycle hooks in
// the order of the common component engines:
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time the component becomes active and enabled (right after Awake too)
//   Start       once, before the component's first FixedUpdate or Update
//   FixedUpdate every physics step (0.02 s of game time)
//   Update      every frame
//   OnDisable   each time it stops being active and enabled, and when destroyed
//   OnDestroy   once, when the object or component is freed at the end of the frame
// Physics callbacks are delivered by the physics module to the components of the objects
// involved (the collider's object and the object of its body, when they differ).

#include <cstdint>
#include <memory>

namespace mb {

class GameObject;
class Transform;
class Scene;
class Engine;
class CloneMap;
class Collider;

/// A key unique to the component type T itself (derived types have their own): per-frame
/// walks find a component's exact type by comparing keys instead of by dynamic_cast.
/// The hooks a frame-wide walk or a physics event calls on every component that has them.
enum class ComponentHook : std::uint8_t {
  FixedUpdate = 1,
  Update = 2,
  TriggerEnter = 4,
  TriggerStay = 8,
  TriggerExit = 16,
  CollisionEnter = 32,
};

template <class T>
const void* ComponentTypeKey() {
  static const char key = 0;
  return &key;
}

class Component {
 public:
  Component() = default;
  /// Copies what a scene author set; run-time state (owner, lifecycle) starts fresh.
  Component(const Component& other) : enabled_(other.enabled_), unusedHooks_(other.unusedHooks_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Engine& GetEngine() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyed() const { return destroyed_; }
  /// ComponentTypeKey of the type it was added as.
  const void* GetTypeKey() const { return typeKey_; }

  /// True when the component's type inherits `hook` from Component unchanged (it does
  /// nothing there): the frame's walks and the physics events pass the component by.
  bool IsHookUnused(ComponentHook hook) const { return (unusedHooks_ & static_cast<std::uint8_t>(hook)) != 0; }

  /// Stops the Update calls of a component that has nothing to do until something it waits
  /// for changes (the frame's walk then passes it by without reading it); whoever changes
  /// that wakes it again (WakeUpdates, Scene::WakeUpdatesOf). Its other hooks go on as before,
  /// and a copy made of it starts awake.
  void SleepUpdates() { SetUpdatesAsleep(true); }
  void WakeUpdates() { SetUpdatesAsleep(false); }
  bool AreUpdatesAsleep() const;

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// After cloning: turn pointers into the original's subtree into pointers into the clone's.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  void Refresh();
  void CallStart();
  void SetUpdatesAsleep(bool asleep);
  bool WantsStart() const { return live_ && !started_; }

  GameObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  const void* typeKey_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::uint8_t unusedHooks_ = 0;  ///< ComponentHook bits, set when added
  static constexpr std::uint32_t kNoUpdateSlot = ~std::uint32_t{0};
  std::uint32_t updateSlot_ = kNoUpdateSlot;  ///< its place in the Scene's Update walk
};

}  // namespace mb
