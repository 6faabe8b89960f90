#include "src/board/ModelBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MeshRenderer.h"
#include "engine/core/PartMesh.h"
#include "engine/core/Scene.h"

namespace mb {
namespace {

/// The part's box when turned, for a box-like part: its corners turned. A star, pointing up,
/// reaches sideways and down only as far as its points do.
void TakeCorners(ModelBox& box, const ModelPart& part, Vec3 half, const Quat& turn) {
  const bool star = part.primitive == "star";
  const float side = star ? half.x * std::cos(18 * kDegToRad) : half.x;
  const float low = star ? half.y * std::cos(36 * kDegToRad) : half.y;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 c{corner & 1 ? side : -side, corner & 2 ? half.y : -low,
                 corner & 4 ? half.z : -half.z};
    box.Take(part.position + turn * c);
  }
}

/// How far a round part reaches along each axis of the model once turned: an ellipsoid of
/// semi-axes `round` swept along the part's own y by `sweep` either way (a sphere: no sweep;
/// a capsule: its straight middle; a cylinder: a flat ellipse swept its half height).
Vec3 RoundReach(Vec3 round, float sweep, const Quat& turn) {
  const Vec3 ax = turn * Vec3{round.x, 0, 0}, ay = turn * Vec3{0, round.y, 0},
             az = turn * Vec3{0, 0, round.z}, up = turn * Vec3{0, sweep, 0};
  const auto reach = [](float a, float b, float c, float d) {
    return std::sqrt(a * a + b * b + c * c) + std::fabs(d);
  };
  return {reach(ax.x, ay.x, az.x, up.x), reach(ax.y, ay.y, az.y, up.y),
          reach(ax.z, ay.z, az.z, up.z)};
}

/// How far a dome (the upper half of an ellipsoid of semi-axes `half`, flat at its own y 0)
/// reaches along `direction`, given in the dome's own axes: the ellipsoid's farthest point
/// when that lies on the dome, else the rim of its flat face.
float DomeReach(Vec3 half, Vec3 direction) {
  const Vec3 h{half.x * direction.x, half.y * direction.y, half.z * direction.z};
  if (direction.y >= 0) return h.Length();
  return std::sqrt(h.x * h.x + h.z * h.z);
}

void TakeDome(ModelBox& box, const ModelPart& part, Vec3 half, const Quat& turn) {
  const Quat back = turn.Inverse();
  for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
    box.Take(part.position + axis * DomeReach(half, back * axis));
    box.Take(part.position - axis * DomeReach(half, back * -axis));
  }
}

/// The box a part draws in the model's space: the box of its scale (see
/// PrimitiveHalfHeight), turned by its rotation, measured as its shape reaches.
void TakePart(ModelBox& box, const ModelPart& part) {
  const Vec3 half{std::fabs(part.scale.x) / 2, PrimitiveHalfHeight(part.primitive, part.scale.y),
                  std::fabs(part.scale.z) / 2};
  const Quat turn = Quat::Euler(part.rotation);
  const std::string& kind = part.primitive;
  Vec3 reach;
  if (kind == "hemisphere") {
    TakeDome(box, part, half, turn);
    return;
  }
  if (kind == "sphere" || kind == "icosphere") {
    reach = RoundReach(half, 0, turn);
  } else if (kind == "capsule") {
    // Each cap is a quarter of its height, squashed as the capsule is.
    const float cap = half.y / 2;
    reach = RoundReach({half.x, cap, half.z}, half.y - cap, turn);
  } else if (kind == "cylinder" || kind == "disc" || kind == "cone") {
    reach = RoundReach({half.x, 0, half.z}, half.y, turn);
  } else if (kind == "torus") {
    // The ring's middle line, an ellipse in the xy plane, with a round tube about it.
    const float tube = half.z;
    const Vec3 line{std::max(0.0f, half.x - tube), std::max(0.0f, half.y - tube), 0};
    reach = RoundReach(line, 0, turn) + Vec3{tube, tube, tube};
  } else {
    TakeCorners(box, part, half, turn);
    return;
  }
  box.Take(part.position - reach);
  box.Take(part.position + reach);
}

}  // namespace

void ModelBox::Take(Vec3 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

ModelBox BoxOfModel(const ModelDef& model) {
  ModelBox box;
  for (const ModelPart& part : model.parts) TakePart(box, part);
  return box;
}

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
  // The same mesh and pose as the part has in a merged model mesh: flat shapes lie in the
  // part's xy plane, a torus's tube stays round.
  const PartMesh pose = PartMeshOf(part.primitive, part.rotation, part.scale);
  t.SetLocalPosition(part.position);
  t.SetLocalRotation(pose.rotation);
  t.SetLocalScale(pose.scale);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = pose.mesh;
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
