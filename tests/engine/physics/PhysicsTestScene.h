#pragma once
// A small physics scene for tests: an engine at 50 frames per second (one physics step per
// frame), a physics world, and helpers that make boards, beads and triggers the way the
// game does (a bead is a body with its sphere collider on a child object).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace mb::test {

class PhysicsScene {
 public:
  explicit PhysicsScene(Vec3 gravity = {0, -100, 0});

  Engine& GetEngine() { return engine; }
  Scene& GetScene() { return engine.GetScene(); }
  PhysicsWorld& GetPhysics() { return physics; }

  GameObject* Object(const std::string& name, Vec3 position, Transform* parent = nullptr);
  /// A static box (or a trigger box) of full size `size`.
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size, Transform* parent = nullptr,
                  bool trigger = false);
  /// A dynamic bead: a Rigidbody on the root, the sphere collider on its child "<name>/shape".
  GameObject* Bead(const std::string& name, Vec3 position, float radius = 0.5f, Transform* parent = nullptr);
  static Rigidbody& Body(GameObject* bead) { return *bead->GetComponent<Rigidbody>(); }
  static Collider& ShapeOf(GameObject* bead);

  /// Physics steps of 0.02 s (one frame each).
  void Steps(int count) { engine.RunFrames(count); }

 private:
  Engine engine;
  PhysicsWorld physics;  // destroyed before the engine's objects
};

void SetLayerAll(GameObject* object, int layer);

/// Calls a function in every FixedUpdate.
class EveryStep : public Component {
 public:
  explicit EveryStep(std::function<void()> fn) : fn_(std::move(fn)) {}
  void FixedUpdate() override { fn_(); }

 private:
  std::function<void()> fn_;
};

/// Records physics callbacks as "event self other" lines: the spy's object and the other
/// collider's object, by name.
struct EventLog {
  std::vector<std::string> lines;
  void Clear() { lines.clear(); }
  int Count(const std::string& line) const;
};

class Spy : public Component {
 public:
  explicit Spy(EventLog& log) : log_(&log) {}
  void OnTriggerEnter(Collider& other) override { Record("enter", other); }
  void OnTriggerStay(Collider& other) override { Record("stay", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }
  void OnCollisionEnter(Collider& other) override { Record("hit", other); }

 private:
  void Record(const char* what, Collider& other);
  EventLog* log_;
};

}  // namespace mb::test
