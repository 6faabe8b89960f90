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
/// A skin-object bead template, drawn in its model's own materials. With `physics`, it
/// weighs, slows and bounces like that standard bead (the tube lifts both alike).
BallController* BuildSkinObjectTemplate(Scene& scene, const SkinObjectDef& def,
                                        Transform* parent = nullptr,
                                        const BallPrefabDef* physics = nullptr);

}  // namespace mb
