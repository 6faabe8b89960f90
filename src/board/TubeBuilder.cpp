#include "src/board/TubeBuilder.h"

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextMesh.h"
#include "src/board/MagTubeController.h"
#include "src/board/ModelBuilder.h"

namespace mb {
namespace {

Transform* AddPoint(Scene& scene, Transform& parent, const char* name, Vec3 local) {
  GameObject* point = scene.CreateObject(name, &parent);
  point->GetTransform().SetLocalPosition(local);
  return &point->GetTransform();
}

void AddModel(Scene& scene, MagTubeController& tube, const ModelDef& model) {
  Transform& t = tube.GetTransform();
  for (const ModelPart& part : model.parts) {
    MeshRenderer* renderer = BuildModelPart(scene, part, t, part.primitive.c_str());
    if (part.primitive == "disc") {
      auto* sprite = renderer->GetGameObject().AddComponent<SpriteRenderer>();
      sprite->sprite = "tube/decal";
      sprite->color = part.material.mainColor;
    } else if (!part.material.transparent) {
      tube.colorMeshes.push_back(renderer);
    }
  }
  for (Transform* child : t.GetChildren()) {
    if (auto* sprite = child->GetGameObject().GetComponent<SpriteRenderer>()) {
      tube.sprites.push_back(sprite);
    }
  }
}

void AddSuction(MagTubeController& tube, const TubeDef& def) {
  GameObject& object = tube.GetGameObject();
  auto* body = object.AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* capsule = object.AddComponent<CapsuleCollider>(def.suctionRadius, def.suctionHeight);
  capsule->SetIsTrigger(true);
  capsule->SetCenter(def.suctionCenter);
  tube.suctionTrigger = capsule;
}

void CopySettings(MagTubeController& tube, const TubeDef& def) {
  tube.magnetForce = def.magnetForce;
  tube.movementMultiplier = def.movementMultiplier;
  tube.capturedDrag = def.capturedDrag;
  tube.defaultDrag = def.defaultDrag;
  tube.SkinObjectScale = def.SkinObjectScale;
  tube.height = def.height;
  tube.xBoundaryDistance = def.xBoundaryDistance;
  tube.zBoundaryDistance = def.zBoundaryDistance;
  tube.downScaleHeight = def.downScaleHeight;
  tube.downScaleDuration = def.downScaleDuration;
}

}  // namespace

MagTubeController* BuildTube(Scene& scene, const TubeDef& def, Transform* parent) {
  GameObject* object = scene.CreateObject(def.name.empty() ? "MagTube" : def.name, parent);
  Transform& t = object->GetTransform();
  t.SetLocalPosition({0, def.height, 0});
  auto* tube = object->AddComponent<MagTubeController>();
  CopySettings(*tube, def);
  AddSuction(*tube, def);
  tube->magnetPoint = AddPoint(scene, t, "magnetPoint", def.magnetPoint);
  tube->kinematicCutoffPoint = AddPoint(scene, t, "kinematicCutoffPoint", def.kinematicCutoffPoint);
  tube->UtilityTransform = AddPoint(scene, t, "UtilityTransform", {});
  AddModel(scene, *tube, def.model);
  tube->OffMaterial = NamedMaterial("TubeOff", Color{0.6f, 0.6f, 0.6f, 1});
  if (def.holdingCountText) {
    GameObject* text = scene.CreateObject("holdingCountText", &t);
    text->GetTransform().SetLocalPosition({0, 3.8f, 0});
    auto* mesh = text->AddComponent<TextMesh>();
    mesh->SetAnchor(TextAnchor::MiddleCenter);
    mesh->SetAlignment(TextAlignment::Center);
    mesh->SetCharacterSize(0.3f);
    tube->holdingCountText = mesh;
  }
  GameObject* container = scene.CreateObject("SkinObjectContainer", &t);
  container->GetTransform().SetLocalPosition({0, 1.5f, 0});
  tube->SkinObjectContainer = container;
  return tube;
}

}  // namespace mb
