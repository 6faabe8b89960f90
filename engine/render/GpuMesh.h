#pragma once
// A mesh uploaded to the GPU, with a vertex array that also reads per-instance values from
// a shared instance buffer. Attribute locations: 0 position, 1 normal, 2 uv; 3-6 model
// matrix, 7-9 normal matrix, 10 color, 11 emission rgb + smoothness (DrawInstance).

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/MeshData.h"

namespace mb {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  /// Draws `count` instances taken from `instanceBuffer` starting at instance `first`.
  void DrawInstanced(unsigned instanceBuffer, std::size_t first, std::size_t count) const;
  std::size_t GetTriangleCount() const { return indexCount_ / 3; }

 private:
  unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
  int indexCount_ = 0;
};

/// The GPU meshes by id, made on first use from the built-in shapes.
class MeshCache {
 public:
  explicit MeshCache(MeshDetail detail = {}) : detail_(detail) {}
  /// The mesh for `id`, or null (logged once) when no shape has that id.
  const GpuMesh* Get(const std::string& id);

 private:
  MeshDetail detail_;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::set<std::string> unknown_;
};

}  // namespace mb
