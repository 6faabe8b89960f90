#pragma once
// Turns a content model (primitives with materials) into renderer objects under a parent.

#include <string>
#include <vector>

#include "src/game/Content.h"

namespace mb {

class MeshRenderer;
class Scene;
class Transform;

/// Half the height of a primitive at `scaleY`: the built-in cylinder and capsule are 2 high
/// at scale 1, every other primitive 1.
float PrimitiveHalfHeight(const std::string& primitive, float scaleY);

/// A box in a model's space.
struct ModelBox {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  void Take(Vec3 p);
};
/// The box the model's parts draw in (none when it has no parts): each part's shape as it
/// reaches once turned, a box of its scale when upright.
ModelBox BoxOfModel(const ModelDef& model);

/// A fresh material with a name and a main color.
MaterialRef NamedMaterial(std::string name, Color color);
/// One child object per part, named after its primitive; returns their renderers in order.
std::vector<MeshRenderer*> BuildModel(Scene& scene, const ModelDef& model, Transform& parent);
/// An object holding `part`'s pose and renderer.
MeshRenderer* BuildModelPart(Scene& scene, const ModelPart& part, Transform& parent,
                             const char* name);

}  // namespace mb
