#pragma once
// Models made of primitive parts (a skin object: a red sphere with a brown stem and a green
// leaf), as plain data the game fills from its content and the renderer turns into one mesh
// per model. A MeshRenderer whose mesh is "model:<name>" draws the model named <name>.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mb {

/// One primitive of a model, placed in the model's space (a unit model is about 1 across).
struct ModelPartData {
  /// "sphere", "hemisphere" (dome up, flat at y 0), "cube", "cylinder" (2 high), "capsule"
  /// (2 high), "cone" (1 high, apex up), "disc" (1 high, so scale y is its thickness),
  /// "torus" (scale x and y: the ring's diameter across its outer edge, z: the tube's
  /// thickness, in the xy plane), "icosphere", "star" (in the xy plane, points up y, scale z
  /// its thickness), "pyramid", or any other built-in mesh id. A part fills the box of its
  /// scale (cylinder and capsule: twice as high); see PartMesh.h.
  std::string primitive;
  Color color = Color::White();  ///< multiplied by the drawing material's main color
  Vec3 position = Vec3::Zero();
  Vec3 rotationDeg = Vec3::Zero();  ///< Euler angles, degrees (as Quat::Euler)
  Vec3 scale = Vec3::One();
};

/// Models by name. Changing a model bumps the generation so renderers rebuild their meshes.
class ModelLibrary {
 public:
  void Set(const std::string& name, std::vector<ModelPartData> parts) {
    models_[name] = std::move(parts);
    ++generation_;
  }
  /// The parts of `name`, or null.
  const std::vector<ModelPartData>* Find(std::string_view name) const {
    const auto it = models_.find(name);
    return it == models_.end() ? nullptr : &it->second;
  }
  std::size_t GetCount() const { return models_.size(); }
  std::uint64_t GetGeneration() const { return generation_; }

 private:
  std::map<std::string, std::vector<ModelPartData>, std::less<>> models_;
  std::uint64_t generation_ = 0;
};

/// The mesh id a MeshRenderer uses to draw model `name`.
inline std::string ModelMeshId(std::string_view name) { return "model:" + std::string(name); }

}  // namespace mb
