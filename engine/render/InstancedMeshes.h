#pragma once
// A crowd of one mesh in one instanced draw: the mesh stays on the GPU in its own space and
// each copy reads its DrawInstance (transform, normal matrix, material values) as instance
// attributes. At a thousand beads this spares packing and uploading every bead's vertices
// each frame; a board of the usual hundred beads stays packed (GpuMesh.h), so its picture
// does not change. Attribute locations: 0 position, 1 normal, 2 vertex color, 4-7 the
// model's columns, 8-10 the normal matrix's, 11 color, 12 emission rgb + smoothness.

#include <map>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/RenderList.h"

namespace mb {

/// Whether `batch` is drawn instanced: an opaque crowd (see kCrowdInstances).
bool DrawnInstanced(const DrawBatch& batch);

class InstancedMeshes {
 public:
  InstancedMeshes();
  InstancedMeshes(const InstancedMeshes&) = delete;
  InstancedMeshes& operator=(const InstancedMeshes&) = delete;
  ~InstancedMeshes();

  /// Uploads the frame's instances (once per frame, before Draw).
  void UploadInstances(const std::vector<DrawInstance>& instances);
  /// Draws `batch`'s instances of `mesh`, known by `id` (the mesh's buffers are made on first
  /// use and again when the cache hands out another mesh for the id).
  void Draw(const std::string& id, const MeshData& mesh, const DrawBatch& batch);

 private:
  struct MeshBuffers {
    const MeshData* source = nullptr;
    unsigned vao = 0, vertices = 0, indices = 0;
    std::size_t indexCount = 0;
  };
  MeshBuffers& Prepare(const std::string& id, const MeshData& mesh);
  void Release(MeshBuffers& gpu);

  std::map<std::string, MeshBuffers> meshes_;
  unsigned instances_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace mb
