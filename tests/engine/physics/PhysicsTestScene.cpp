/*
 * Builds the objects that physics tests act on and turns callbacks into text lines they can
 * compare. The constructor registers the world with the engine before setting gravity, so running
 * frames also steps the physics. Spies append to a log that the test owns, and Count matches whole
 * lines exactly.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <algorithm>

namespace mb::test {

PhysicsScene::PhysicsScene(Vec3 gravity) : engine(EngineSettings{1, 50}) {
  engine.AddSystem(physics);
  engine.Provide(&physics);
  physics.SetGravity(gravity);
}

GameObject* PhysicsScene::Object(const std::string& name, Vec3 position, Transform* parent) {
  GameObject* object = GetScene().CreateObject(name, parent);
  object->GetTransform().SetPosition(position);
  return object;
}

GameObject* PhysicsScene::Box(const std::string& name, Vec3 position, Vec3 size, Transform* parent,
                              bool trigger) {
  GameObject* object = Object(name, position, parent);
  auto* box = object->AddComponent<BoxCollider>(size);
  box->SetIsTrigger(trigger);
  return object;
}

GameObject* PhysicsScene::Bead(const std::string& name, Vec3 position, float radius, Transform* parent) {
  GameObject* bead = Object(name, position, parent);
  bead->AddComponent<Rigidbody>();
  GameObject* shape = GetScene().CreateObject(name + "/shape", &bead->GetTransform());
  shape->AddComponent<SphereCollider>(radius);
  return bead;
}

// Works on beads laid out as Bead builds them, with the collider on the first child; a Box object
// carries its collider itself and has no such child.
Collider& PhysicsScene::ShapeOf(GameObject* bead) {
  return *bead->GetTransform().GetChild(0)->GetGameObject().GetComponent<Collider>();
}

// Recurses through the whole subtree, because a bead's collider sits on a child that a change to
// the root alone would miss.
void SetLayerAll(GameObject* object, int layer) {
  object->SetLayer(layer);
  for (Transform* child : object->GetTransform().GetChildren()) SetLayerAll(&child->GetGameObject(), layer);
}

int EventLog::Count(const std::string& line) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void Spy::Record(const char* what, Collider& other) {
  log_->lines.push_back(std::string(what) + " " + GetGameObject().GetName() + " " +
                        other.GetGameObject().GetName());
}

}  // namespace mb::test
