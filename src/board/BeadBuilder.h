#pragma once
// Bead templates: a root object with a Rigidbody and a BallController, a child "collider"
// holding the collider (so a collider finds its bead through its parent) and a child "mesh"
// drawing the model. Templates are made inactive; clones are activated where they drop.

#include "src/game/Content.h"

namespace mb {

class BallController;
class Scene;
class Transform;

/// A standard bead template; InitBall gives it its color material.
BallController* BuildBeadTemplate(Scene& scene, const BallPrefabDef& def,
                                  Transform* parent = nullptr);
/// A skin-object bead template, drawn in its model's own materials, the model scaled and
/// centred so that it fills its collider (its largest extent is the collider's diameter).
/// With `physics`, it weighs, slows and bounces like that standard bead (the tube lifts
/// both alike).
/// The model resized and moved so that its bounding box, centred on the origin, is
/// `diameter` across its largest side (see PrimitiveHalfHeight).
ModelDef FittedModel(const ModelDef& model, float diameter);

BallController* BuildSkinObjectTemplate(Scene& scene, const SkinObjectDef& def,
                                        Transform* parent = nullptr,
                                        const BallPrefabDef* physics = nullptr);

}  // namespace mb
