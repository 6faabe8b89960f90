#pragma once
// The scene's geometry as the GPU draws it: every object's mesh transformed to world space
// on the CPU and packed into one vertex and one index buffer per frame. Software renderers
// (Mesa's llvmpipe) pay a large fixed cost per draw, so one draw of the board and its hundred
// beads is cheaper than a draw per mesh; a crowd of one mesh is drawn instanced instead
// (InstancedMeshes.h). Attribute locations: 0 position,
// 1 normal, 2 color, 3 emission rgb + smoothness.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/RenderList.h"

namespace mb {

class ModelLibrary;

/// The CPU meshes by id, made on first use from the built-in shapes, or for "model:<name>"
/// from the parts of model <name> in the model library; each in two levels of detail, the
/// coarser one for crowds (see kCrowdInstances), and in a smooth one for the renderers that
/// ask for it (MeshRenderer::smooth).
class MeshCache {
 public:
  explicit MeshCache(MeshDetail detail = {}, MeshDetail crowdDetail = {8, 5, true})
      : detail_(detail), crowdDetail_(crowdDetail), smoothDetail_(SmoothDetail(detail)) {}
  /// Where "model:" ids come from (not owned; null: no models). Meshes of models are made
  /// again when the library changes.
  void SetModels(const ModelLibrary* models);
  /// The mesh for `id`, or null (logged once) when no shape or model has that id.
  const MeshData* Get(const std::string& id);
  /// The same in the crowd's detail (round shapes with fewer segments and rows).
  const MeshData* GetCrowd(const std::string& id);
  /// The same in the smooth detail (round shapes in enough segments to look round at any
  /// size on a screen).
  const MeshData* GetSmooth(const std::string& id);
  /// The mesh `batch` draws: in the crowd's detail from kCrowdInstances instances on, else
  /// in the smooth or the plain detail as the batch asks.
  const MeshData* ForBatch(const DrawBatch& batch);
  /// The box of the mesh for `id` in its own space, or null like Get.
  const MeshBox* GetBox(const std::string& id);

 private:
  struct Entry {
    MeshData mesh;
    MeshBox box;
  };
  using Entries = std::map<std::string, std::unique_ptr<Entry>>;
  const Entry* Find(const std::string& id, Entries& entries, MeshDetail detail);
  std::optional<MeshData> Make(const std::string& id, MeshDetail detail);
  void ForgetModelsIfChanged();

  static MeshDetail SmoothDetail(MeshDetail detail);

  MeshDetail detail_;
  MeshDetail crowdDetail_;
  MeshDetail smoothDetail_;
  Entries crowdMeshes_;
  Entries smoothMeshes_;
  const ModelLibrary* models_ = nullptr;
  std::uint64_t modelGeneration_ = 0;
  Entries meshes_;
  std::set<std::string> unknown_;
};

/// One world-space vertex (14 floats).
struct WorldVertex {
  float position[3];
  float normal[3];
  float color[4];
  float emission[4];  ///< rgb, then smoothness
};

/// Where each batch landed in the packed index buffer.
struct PackedRange {
  std::size_t firstIndex = 0;
  std::size_t indexCount = 0;
  bool transparent = false;
};

/// From this many instances of one mesh in a frame on, they are drawn in the crowd's detail:
/// a software renderer pays per vertex, and at a thousand beads a bead is a few pixels wide.
/// A board of the usual hundred beads keeps the full detail.
inline constexpr std::size_t kCrowdInstances = 400;

/// Packs every batch of `list` into `vertices` and `indices` (cleared first); with
/// `leaveOutInstanced`, the batches drawn instanced (InstancedMeshes.h) get empty ranges.
std::vector<PackedRange> PackGeometry(const RenderList& list, MeshCache& meshes,
                                      std::vector<WorldVertex>& vertices,
                                      std::vector<std::uint32_t>& indices, bool leaveOutInstanced = false);

class GpuGeometry {
 public:
  GpuGeometry();
  GpuGeometry(const GpuGeometry&) = delete;
  GpuGeometry& operator=(const GpuGeometry&) = delete;
  ~GpuGeometry();

  void Upload(const std::vector<WorldVertex>& vertices, const std::vector<std::uint32_t>& indices);
  /// Draws `count` indices from `first` (the vertex array stays bound between calls).
  void Draw(std::size_t first, std::size_t count) const;

 private:
  unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace mb
