#include "src/board/TubeBuilder.h"

#include <algorithm>
#include <utility>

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
    // One tube on the board, drawn large: its rims would show the corners of a bead's detail.
    renderer->smooth = true;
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

// Where the tube pulls, on the floor under it, as wide as its suction volume: a soft light
// spot that lifts the dark floors, edged by a soft dark ring that reads on the pale ones (a
// white spot alone vanished on white, yellow and the pastel skin floors). Both faint enough
// for the beads and the compartments' colors to show through.
constexpr Color kSuctionMarkColor{1, 1, 1, 0.24f};
constexpr Color kSuctionRimColor{0.07f, 0.1f, 0.2f, 0.4f};

MaterialRef MarkMaterial(const char* name, Color color) {
  Material material;
  material.name = name;
  material.mainColor = color;
  material.transparent = true;
  material.smoothness = 0;
  return MakeMaterial(std::move(material));
}

void AddSuctionMark(Scene& scene, MagTubeController& tube, const TubeDef& def) {
  GameObject* mark = scene.CreateObject("SuctionMark", &tube.GetTransform());
  Transform& t = mark->GetTransform();
  t.SetLocalPosition({0, MagTubeController::kSuctionMarkHeight - def.height, 0});
  const float diameter = 2 * def.suctionRadius;
  t.SetLocalScale({diameter, 0.01f, diameter});
  auto* spot = mark->AddComponent<MeshRenderer>();
  spot->mesh = "softdisc";
  spot->smooth = true;
  spot->SetSharedMaterial(MarkMaterial("TubeSuctionMark", kSuctionMarkColor));
  // A hair above the spot, so that it is drawn over it.
  GameObject* rim = scene.CreateObject("SuctionMarkRim", &t);
  rim->GetTransform().SetLocalPosition({0, 1, 0});
  auto* ring = rim->AddComponent<MeshRenderer>();
  ring->mesh = "softring";
  ring->smooth = true;
  ring->SetSharedMaterial(MarkMaterial("TubeSuctionMarkRim", kSuctionRimColor));
  tube.suctionMark = &t;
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

// The held count sits on a dark badge on the tube's top: the tube's light glass would
// swallow white digits.
constexpr Color kCountBadgeColor{0.11f, 0.14f, 0.25f, 1};
constexpr float kCountBadgeDiameter = 1.1f;

// A skin bead at scale 1 is as large as its collider: twice the skin objects' radius.
constexpr float kSkinBeadSize = 2 * 0.25f;
constexpr float kSkinCopyShare = 0.8f;  ///< of the glass's width that the spinning copy takes

/// The widest cylinder of the tube's model: its glass.
float GlassDiameter(const ModelDef& model) {
  float widest = 0;
  for (const ModelPart& part : model.parts) {
    if (part.primitive == "cylinder") widest = std::max(widest, std::min(part.scale.x, part.scale.z));
  }
  return widest > 0 ? widest : 1.0f;
}

/// The height of the model's top over the tube's pivot.
float ModelTop(const ModelDef& model) {
  float top = 0;
  for (const ModelPart& part : model.parts) {
    top = std::max(top, part.position.y + PrimitiveHalfHeight(part.primitive, part.scale.y));
  }
  return top;
}

void AddCountText(Scene& scene, MagTubeController& tube, const TubeDef& def) {
  Transform& t = tube.GetTransform();
  const float top = ModelTop(def.model);
  GameObject* text = scene.CreateObject("holdingCountText", &t);
  text->GetTransform().SetLocalPosition({0, top + 0.1f, 0});
  GameObject* badge = scene.CreateObject("holdingCountBadge", &text->GetTransform());
  badge->GetTransform().SetLocalPosition({0, -0.08f, 0});
  badge->GetTransform().SetLocalScale({kCountBadgeDiameter, 0.04f, kCountBadgeDiameter});
  auto* disc = badge->AddComponent<MeshRenderer>();
  disc->mesh = "disc";
  disc->smooth = true;
  disc->SetSharedMaterial(NamedMaterial("TubeCountBadge", kCountBadgeColor));
  auto* mesh = text->AddComponent<TextMesh>();
  mesh->SetAnchor(TextAnchor::MiddleCenter);
  mesh->SetAlignment(TextAlignment::Center);
  mesh->SetCharacterSize(0.5f);
  mesh->SetColor(Color::White());
  tube.holdingCountText = mesh;
}

}  // namespace

MagTubeController* BuildTube(Scene& scene, const TubeDef& def, Transform* parent) {
  GameObject* object = scene.CreateObject(def.name.empty() ? "MagTube" : def.name, parent);
  Transform& t = object->GetTransform();
  t.SetLocalPosition({0, def.height, 0});
  auto* tube = object->AddComponent<MagTubeController>();
  CopySettings(*tube, def);
  AddSuction(*tube, def);
  AddSuctionMark(scene, *tube, def);
  tube->magnetPoint = AddPoint(scene, t, "magnetPoint", def.magnetPoint);
  tube->kinematicCutoffPoint = AddPoint(scene, t, "kinematicCutoffPoint", def.kinematicCutoffPoint);
  tube->UtilityTransform = AddPoint(scene, t, "UtilityTransform", {});
  AddModel(scene, *tube, def.model);
  tube->OffMaterial = NamedMaterial("TubeOff", Color{0.6f, 0.6f, 0.6f, 1});
  if (def.holdingCountText) AddCountText(scene, *tube, def);
  GameObject* container = scene.CreateObject("SkinObjectContainer", &t);
  container->GetTransform().SetLocalPosition({0, 1.5f, 0});
  // The skin copy is made at SkinObjectScale (6) times a skin bead's size at scale 1 (its
  // collider's diameter); the container brings that inside the tube's glass.
  const float copySize = def.SkinObjectScale * kSkinBeadSize;
  if (copySize > 0) {
    const float fit = kSkinCopyShare * GlassDiameter(def.model) / copySize;
    container->GetTransform().SetLocalScale({fit, fit, fit});
  }
  tube->SkinObjectContainer = container;
  return tube;
}

}  // namespace mb
