/*
 * Turns mesh names into triangles on the GPU. MeshCache makes each mesh on first use and keeps it
 * in one of three maps, one per level of detail; PackGeometry asks it for each batch's mesh and
 * writes every instance, already moved into the world, into one vertex and one index list.
 * GpuGeometry uploads those lists and draws a stretch of them, as given by the ranges PackGeometry
 * returns. Meshes made from models are dropped when the library's generation changes, so the
 * cache's pointers are for short use only.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Model.h"
#include "engine/render/GlApi.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/ModelMesh.h"

namespace mb {
namespace {

constexpr std::string_view kModelPrefix = "model:";

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A transparent material fades with its vertices' alpha; an opaque one stays opaque.
void AppendInstance(const MeshData& mesh, const DrawInstance& d, bool transparent, std::vector<WorldVertex>& out) {
  const float* m = d.model;
  const float* n = d.normal;
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p = v.position, q = v.normal;
    WorldVertex w;
    // The matrix is stored column by column, with the translation in m[12] to m[14]: under a pure
    // shift of 5 along x, a point at x 1 lands at 6.
    w.position[0] = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    w.position[1] = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    w.position[2] = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    // Normals use their own 3x3 matrix, also by columns, and take no translation. Their length is
    // not restored here.
    w.normal[0] = n[0] * q.x + n[3] * q.y + n[6] * q.z;
    w.normal[1] = n[1] * q.x + n[4] * q.y + n[7] * q.z;
    w.normal[2] = n[2] * q.x + n[5] * q.y + n[8] * q.z;
    w.color[0] = d.color[0] * v.color.r;
    w.color[1] = d.color[1] * v.color.g;
    w.color[2] = d.color[2] * v.color.b;
    // With an instance alpha of 0.5 and a vertex alpha of 0.5, a transparent vertex gets 0.25 and
    // an opaque one 0.5.
    w.color[3] = transparent ? d.color[3] * v.color.a : d.color[3];
    std::copy(d.emission, d.emission + 3, w.emission);
    // Smoothness travels in the spare fourth float, which saves a vertex attribute.
    w.emission[3] = d.smoothness;
    out.push_back(w);
  }
}

}  // namespace

MeshBox BoundsOf(const MeshData& mesh) {
  if (mesh.vertices.empty()) return {};
  // Starts from the first vertex rather than from zero, so the origin is not drawn in: x values 2
  // and 5 give 2 to 5, not 0 to 5. An empty mesh returned a default box above.
  MeshBox b{mesh.vertices[0].position, mesh.vertices[0].position};
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p = v.position;
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

// Only the pointer is kept, so the library must outlive its use here. Null is allowed and makes
// each "model:" name unknown.
void MeshCache::SetModels(const ModelLibrary* models) {
  models_ = models;
  modelGeneration_ = ~std::uint64_t{0};  // forces a rebuild of every model on next use
}

// Runs at the start of every Find. Built-in meshes stay, while model meshes are erased from all
// three maps, which ends the life of pointers handed out for them. No library counts as generation
// 0.
void MeshCache::ForgetModelsIfChanged() {
  const std::uint64_t generation = models_ ? models_->GetGeneration() : 0;
  if (generation == modelGeneration_) return;
  modelGeneration_ = generation;
  // Searching backwards from position 0 can match only at the start: "model:tree" passes, "my
  // model:tree" does not.
  const auto isModel = [](const std::string& id) { return id.rfind(kModelPrefix, 0) == 0; };
  for (Entries* entries : {&meshes_, &crowdMeshes_, &smoothMeshes_}) {
    for (auto it = entries->begin(); it != entries->end();) {
      it = isModel(it->first) ? entries->erase(it) : std::next(it);
    }
  }
  // Names that failed before get another chance, since the changed library may now hold them.
  for (auto it = unknown_.begin(); it != unknown_.end();) {
    it = isModel(*it) ? unknown_.erase(it) : std::next(it);
  }
}

// Returns nothing for a name that neither source knows. A model with some unknown primitives still
// gives a mesh, and each such part is logged.
std::optional<MeshData> MeshCache::Make(const std::string& id, MeshDetail detail) {
  if (id.rfind(kModelPrefix, 0) != 0) return MakeBuiltinMesh(id, detail);
  const std::vector<ModelPartData>* parts =
      models_ ? models_->Find(std::string_view(id).substr(kModelPrefix.size())) : nullptr;
  if (!parts) return std::nullopt;
  std::vector<std::string> unknown;
  MeshData mesh = BuildModelMesh(*parts, detail, &unknown);
  for (const std::string& primitive : unknown) {
    Log::Warning("model mesh \"" + id + "\" has a part of unknown primitive \"" + primitive + "\"");
  }
  return mesh;
}

const MeshCache::Entry* MeshCache::Find(const std::string& id, Entries& entries, MeshDetail detail) {
  ForgetModelsIfChanged();
  if (auto it = entries.find(id); it != entries.end()) return it->second.get();
  // One set serves all three maps, because whether a name exists does not depend on detail. It
  // also keeps the warning below from repeating every frame.
  if (unknown_.count(id)) return nullptr;
  auto data = Make(id, detail);
  if (!data) {
    unknown_.insert(id);
    Log::Warning("no mesh named \"" + id + "\"; objects that use it are not drawn");
    return nullptr;
  }
  auto& slot = entries[id];
  // The box must be measured before the next line moves the vertices out of `data`.
  const MeshBox box = BoundsOf(*data);
  slot = std::make_unique<Entry>(Entry{std::move(*data), box});
  return slot.get();
}

const MeshData* MeshCache::Get(const std::string& id) {
  const Entry* entry = Find(id, meshes_, detail_);
  return entry ? &entry->mesh : nullptr;
}

const MeshData* MeshCache::GetCrowd(const std::string& id) {
  const Entry* entry = Find(id, crowdMeshes_, crowdDetail_);
  return entry ? &entry->mesh : nullptr;
}

const MeshData* MeshCache::GetSmooth(const std::string& id) {
  const Entry* entry = Find(id, smoothMeshes_, smoothDetail_);
  return entry ? &entry->mesh : nullptr;
}

// Size of the batch is checked first, so a large crowd gets the crowd mesh even when it is marked
// smooth.
const MeshData* MeshCache::ForBatch(const DrawBatch& batch) {
  if (batch.count >= kCrowdInstances) return GetCrowd(batch.mesh);
  return batch.smooth ? GetSmooth(batch.mesh) : Get(batch.mesh);
}

// Raises detail but never lowers it: 12 segments become 48, and 64 stay 64.
MeshDetail MeshCache::SmoothDetail(MeshDetail detail) {
  // 48 segments keep a rim of 45 pixels' radius (a tube's glass or its badge on a tablet)
  // within a tenth of a pixel of its circle, where 12 stray by one and a half.
  detail.segments = std::max(detail.segments, 48);
  detail.rows = std::max(detail.rows, 12);
  return detail;
}

// Measures the mesh of plain detail whatever detail gets drawn, and makes that mesh if it is not
// cached yet.
const MeshBox* MeshCache::GetBox(const std::string& id) {
  const Entry* entry = Find(id, meshes_, detail_);
  return entry ? &entry->box : nullptr;
}

std::vector<PackedRange> PackGeometry(const RenderList& list, MeshCache& meshes,
                                      std::vector<WorldVertex>& vertices,
                                      std::vector<std::uint32_t>& indices, bool leaveOutInstanced) {
  vertices.clear();
  indices.clear();
  std::vector<PackedRange> ranges;
  ranges.reserve(list.batches.size());
  for (const DrawBatch& batch : list.batches) {
    PackedRange range{indices.size(), 0, batch.transparent};
    if (leaveOutInstanced && DrawnInstanced(batch)) {
      // A skipped batch still gets its range, with a count of 0, so that ranges[i] belongs to
      // list.batches[i]. A batch whose mesh is unknown ends up the same way.
      ranges.push_back(range);
      continue;
    }
    if (const MeshData* mesh = meshes.ForBatch(batch)) {
      for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
        // Mesh indices count from 0 for every copy, so they are shifted past the vertices already
        // packed: after one copy of 24 vertices, index 3 becomes 27.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        AppendInstance(*mesh, list.instances[i], batch.transparent, vertices);
        for (std::uint32_t index : mesh->indices) indices.push_back(base + index);
      }
    }
    range.indexCount = indices.size() - range.firstIndex;
    ranges.push_back(range);
  }
  return ranges;
}

// Needs a current context with its functions loaded. The vertex array remembers the layout and the
// index buffer, so Draw has only to bind the array; the attribute numbers 0 to 3 must match the
// shader's inputs.
GpuGeometry::GpuGeometry() {
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vertices_);
  gl::GenBuffers(1, &indices_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(WorldVertex, emission)));
  gl::BindVertexArray(0);
}

GpuGeometry::~GpuGeometry() {
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteBuffers(1, &vertices_);
  gl::DeleteBuffers(1, &indices_);
}

void GpuGeometry::Upload(const std::vector<WorldVertex>& vertices,
                         const std::vector<std::uint32_t>& indices) {
  // Bound before the uploads because the index buffer is reached through it. The vertex buffer's
  // own binding is not part of the array and is set apart.
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(WorldVertex), vertexCapacity_);
  gl::UploadGrowing(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(std::uint32_t), indexCapacity_);
}

// `first` and `count` are in indices, as in PackedRange; GL wants the start in bytes, so index 6
// becomes byte 24.
void GpuGeometry::Draw(std::size_t first, std::size_t count) const {
  if (count == 0) return;
  gl::BindVertexArray(vao_);
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   Offset(first * sizeof(std::uint32_t)));
}

}  // namespace mb
