#pragma once
// Draws a named mesh ("sphere", "cube", a skin object's model...) with a material. Data
// only: the windowed build's renderer reads it; headless runs ignore it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Material.h"

namespace mb {

class MeshRenderer final : public Component {
 public:
  std::string mesh;  ///< mesh id known to the renderer
  /// Round meshes in many segments, for the few large objects (a tube's glass, a badge)
  /// whose rims would show their corners on a tablet; crowds of beads stay coarse.
  bool smooth = false;

  const MaterialRef& GetSharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialRef material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
  }
  /// This renderer's own material, copied from the shared one on first use.
  Material& GetMaterial() {
    if (!ownsMaterial_) {
      sharedMaterial_ = std::make_shared<Material>(sharedMaterial_ ? *sharedMaterial_ : Material{});
      ownsMaterial_ = true;
    }
    return *sharedMaterial_;
  }
  bool HasOwnMaterial() const { return ownsMaterial_; }

  MeshRenderer() = default;
  /// A clone shares the original's material until it changes its own.
  MeshRenderer(const MeshRenderer& other)
      : Component(other), mesh(other.mesh), smooth(other.smooth), sharedMaterial_(other.sharedMaterial_),
        ownsMaterial_(false) {
    if (other.ownsMaterial_ && other.sharedMaterial_) {
      sharedMaterial_ = std::make_shared<Material>(*other.sharedMaterial_);
      ownsMaterial_ = true;
    }
  }

 private:
  MaterialRef sharedMaterial_;
  bool ownsMaterial_ = false;
};

/// A flat sprite in the 3D scene (the tube's decals), tinted by color.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
};

}  // namespace mb
