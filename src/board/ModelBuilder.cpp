#include "src/board/ModelBuilder.h"

#include <cmath>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"

namespace mb {

float PrimitiveHalfHeight(const std::string& primitive, float scaleY) {
  const bool tall = primitive == "cylinder" || primitive == "capsule";
  return std::fabs(scaleY) * (tall ? 1.0f : 0.5f);
}

MaterialRef NamedMaterial(std::string name, Color color) {
  Material material;
  material.name = std::move(name);
  material.mainColor = color;
  return MakeMaterial(std::move(material));
}

MeshRenderer* BuildModelPart(Scene& scene, const ModelPart& part, Transform& parent,
                             const char* name) {
  GameObject* object = scene.CreateObject(name, &parent);
  Transform& t = object->GetTransform();
  t.SetLocalPosition(part.position);
  t.SetLocalEulerAngles(part.rotation);
  t.SetLocalScale(part.scale);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = part.primitive;
  renderer->SetSharedMaterial(MakeMaterial(part.material));
  return renderer;
}

std::vector<MeshRenderer*> BuildModel(Scene& scene, const ModelDef& model, Transform& parent) {
  std::vector<MeshRenderer*> renderers;
  renderers.reserve(model.parts.size());
  for (const ModelPart& part : model.parts) {
    renderers.push_back(BuildModelPart(scene, part, parent, part.primitive.c_str()));
  }
  return renderers;
}

}  // namespace mb
