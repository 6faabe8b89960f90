/*
 * Puts a collider slab and a thin drawn cube on one object whose origin is the surface's top; the
 * definition's solid flag decides whether beads rest on it or pass into a trigger.
 */
#include "src/board/SurfaceBuilder.h"

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "src/board/BoardBuilder.h"
#include "src/board/SurfaceController.h"

namespace mb {

SurfaceController* BuildSurface(Scene& scene, const SurfaceDef& def, Transform* parent) {
  GameObject* object = scene.CreateObject("Surface", parent);
  object->GetTransform().SetLocalPosition(def.position);
  auto* surface = object->AddComponent<SurfaceController>();
  // A trigger slab is deep so that no falling bead skips it in one step.
  const float depth = def.solid ? kMinColliderThickness * 2 : 4.0f;
  auto* box = object->AddComponent<BoxCollider>(Vec3{def.size.x, depth, def.size.y});
  // Lowered by half its depth, the box keeps its top at the object's y 0: a trigger 4 deep spans
  // -4 to 0, level with the drawn cube's top.
  box->SetCenter({0, -depth / 2, 0});
  box->SetIsTrigger(!def.solid);
  GameObject* look = scene.CreateObject("mesh", &object->GetTransform());
  look->GetTransform().SetLocalPosition({0, -0.05f, 0});
  look->GetTransform().SetLocalScale({def.size.x, 0.1f, def.size.y});
  auto* renderer = look->AddComponent<MeshRenderer>();
  renderer->mesh = "cube";
  renderer->SetSharedMaterial(MakeMaterial(def.material));
  return surface;
}

}  // namespace mb
