#pragma once
// What a renderer draws a mesh with. Materials are shared assets (one per bead color, say);
// a renderer makes its own copy the first time code changes its material, so tinting one
// bead never tints every bead of its color.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace mb {

struct Material {
  std::string name;
  Color mainColor = Color::White();
  Color emissionColor = Color::Black();
  bool emissionEnabled = false;
  std::string texture;       ///< optional texture or sprite id
  bool transparent = false;  ///< drawn blended, by mainColor.a
  float smoothness = 0.5f;   ///< 0 matte .. 1 glossy
  float metallic = 0.0f;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(Material m) { return std::make_shared<Material>(std::move(m)); }

}  // namespace mb
