/*
 * Assembles bead templates from content definitions. Both builders take the same path: an inactive
 * root with its body, then the BallController, then the collider and model as children, whose
 * pointers the controller keeps. Standard beads draw their model at the size given, while skin
 * objects have theirs fitted to a sphere first. Color and game manager are left unset here;
 * InitBall or InitSkinObject supplies them later.
 */
#include "src/board/BeadBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/board/BallController.h"
#include "src/board/ModelBuilder.h"
#include "src/ui/ColorSymbolController.h"

namespace mb {
namespace {

// Any collider name other than "box" or "capsule" gives a sphere. A capsule uses only the y of
// colliderSize.
Collider* AddBeadCollider(GameObject& object, const BallPrefabDef& def) {
  if (def.collider == "box") return object.AddComponent<BoxCollider>(def.colliderSize);
  if (def.collider == "capsule") {
    return object.AddComponent<CapsuleCollider>(def.colliderRadius, def.colliderSize.y);
  }
  return object.AddComponent<SphereCollider>(def.colliderRadius);
}

GameObject* MakeRoot(Scene& scene, const std::string& name, Transform* parent,
                     const BallPrefabDef& body) {
  GameObject* root = scene.CreateObject(name, parent);
  root->SetActive(false);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(body.mass);
  rb->SetDrag(body.drag);
  rb->SetAngularDrag(body.angularDrag);
  return root;
}

Collider* MakeCollider(Scene& scene, GameObject& root, const BallPrefabDef& def) {
  // The holder must be a direct child of the root: BallController::FromCollider looks one parent
  // up and no further.
  GameObject* holder = scene.CreateObject("collider", &root.GetTransform());
  Collider* collider = AddBeadCollider(*holder, def);
  collider->SetFriction(def.friction);
  collider->SetBounciness(def.bounciness);
  return collider;
}

/// The first part draws as `mesh`; further parts hang under it.
MeshRenderer* MakeMesh(Scene& scene, GameObject& root, const ModelDef& model) {
  // A model without parts leaves the bead's `mesh` null, which InitSkinObject takes as the sign to
  // use skinnedMesh.
  if (model.parts.empty()) return nullptr;
  MeshRenderer* mesh = BuildModelPart(scene, model.parts[0], root.GetTransform(), "mesh");
  for (std::size_t i = 1; i < model.parts.size(); ++i) {
    const ModelPart& part = model.parts[i];
    BuildModelPart(scene, part, root.GetTransform(), part.primitive.c_str());
  }
  return mesh;
}

}  // namespace

ModelDef FittedModel(const ModelDef& model, float diameter) {
  if (model.parts.empty()) return model;
  const ModelBox box = BoxOfModel(model);
  const Vec3 lo = box.lo, hi = box.hi;
  const float side = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
  // A model with no extent would divide by zero below, so it comes back unchanged.
  if (side <= 0) return model;
  const float k = diameter / side;
  const Vec3 center = (lo + hi) * 0.5f;
  ModelDef fitted = model;
  for (ModelPart& part : fitted.parts) {
    // Centre first, then scale, so the offset shrinks with the part. For a box from (0,0,0) to
    // (2,4,2) and diameter 1, k is 0.25 and the centre (1,2,1); a part at (1,4,1) moves to
    // (0,0.5,0).
    part.position = (part.position - center) * k;
    part.scale = part.scale * k;
  }
  return fitted;
}

// A bead's symbol takes the middle of the bead's face: the bead's color still shows round it.
constexpr float kBeadSymbolSize = 0.3f;

BallController* BuildBeadTemplate(Scene& scene, const BallPrefabDef& def, Transform* parent) {
  const std::string name = "Bead " + std::string(BallShapeName(def.shape));
  GameObject* root = MakeRoot(scene, name, parent, def);
  auto* ball = root->AddComponent<BallController>();
  ball->collider = MakeCollider(scene, *root, def);
  ball->mesh = MakeMesh(scene, *root, def.model);
  ColorSymbolController::AddInScene(scene, root->GetTransform(), {}, kBeadSymbolSize);
  return ball;
}

BallController* BuildSkinObjectTemplate(Scene& scene, const SkinObjectDef& def,
                                        Transform* parent, const BallPrefabDef* physics) {
  // A copy, so the overrides below leave the caller's definition alone. Mass, drag, friction and
  // bounciness come from `physics`, or from the defaults when it is null; the collider is a sphere
  // either way.
  BallPrefabDef body = physics ? *physics : BallPrefabDef{};
  body.collider = "sphere";
  body.colliderRadius = def.colliderRadius;
  const std::string name = "Skin " + std::string(SkinObjectName(def.data.skinObject));
  GameObject* root = MakeRoot(scene, name, parent, body);
  auto* ball = root->AddComponent<BallController>();
  ball->isSkinObject = true;
  ball->skinObject = def.data.skinObject;
  ball->enableEmissionHighlight = def.enableEmissionHighlight;
  ball->enableMainColorHighlight = def.enableMainColorHighlight;
  ball->collider = MakeCollider(scene, *root, body);
  // The fit takes a diameter, hence twice the radius: a radius of 0.25 makes the model's longest
  // side 0.5.
  ball->mesh = MakeMesh(scene, *root, FittedModel(def.model, 2 * def.colliderRadius));
  ColorSymbolController::AddInScene(scene, root->GetTransform(), {}, kBeadSymbolSize);
  return ball;
}

}  // namespace mb
