#pragma once
// How a model part (Model.h) is drawn from the built-in meshes, alike for a model's merged
// mesh and for a part drawn on a MeshRenderer of its own. A part at scale s fills a box of s
// in its own space (the cylinder and the capsule excepted: 2 high at scale 1). The flat
// shapes lie in the part's xy plane, thin along z: a "star" points up y; a "torus" is
// scale x and y across (its outer edge) with a round tube scale z thick. The built-in meshes
// of those ids lie flat on y instead, so a part turns and sizes them here.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace mb {

/// The built-in "star" mesh's thickness along y at scale 1 (its points reach 0.5 out).
inline constexpr float kStarMeshThickness = 0.3f;

/// A mesh id and the pose that draws one part with it, in the part's parent's space: the
/// mesh is scaled by `scale` along its own axes, then turned by `rotation` and moved to the
/// part's position.
struct PartMesh {
  std::string mesh;
  Quat rotation;
  Vec3 scale = Vec3::One();
};

/// How to draw a part of `primitive` turned by `rotationDeg` (Euler degrees) at `scale`.
/// Each mesh id depends on the primitive and, for a torus, on its scale only, so the parts
/// of many copies of one model share their meshes.
PartMesh PartMeshOf(const std::string& primitive, Vec3 rotationDeg, Vec3 scale);

/// The mesh id of a torus `size.x` by `size.y` across its outer edge, its tube `size.z`
/// thick, in the xy plane: a mesh of its own per size, as a scale would flatten its tube.
std::string SizedTorusMeshId(Vec3 size);
/// The size a SizedTorusMeshId names; none for every other id.
std::optional<Vec3> SizedTorusSize(std::string_view meshId);

}  // namespace mb
