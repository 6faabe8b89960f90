#include "engine/render/GpuMesh.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace mb {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void AppendInstance(const MeshData& mesh, const DrawInstance& d, std::vector<WorldVertex>& out) {
  const float* m = d.model;
  const float* n = d.normal;
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p = v.position, q = v.normal;
    WorldVertex w;
    w.position[0] = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    w.position[1] = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    w.position[2] = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    w.normal[0] = n[0] * q.x + n[3] * q.y + n[6] * q.z;
    w.normal[1] = n[1] * q.x + n[4] * q.y + n[7] * q.z;
    w.normal[2] = n[2] * q.x + n[5] * q.y + n[8] * q.z;
    std::copy(d.color, d.color + 4, w.color);
    std::copy(d.emission, d.emission + 3, w.emission);
    w.emission[3] = d.smoothness;
    out.push_back(w);
  }
}

}  // namespace

const MeshData* MeshCache::Get(const std::string& id) {
  if (auto it = meshes_.find(id); it != meshes_.end()) return it->second.get();
  if (unknown_.count(id)) return nullptr;
  auto data = MakeBuiltinMesh(id, detail_);
  if (!data) {
    unknown_.insert(id);
    Log::Warning("no mesh named \"" + id + "\"; objects that use it are not drawn");
    return nullptr;
  }
  auto& slot = meshes_[id];
  slot = std::make_unique<MeshData>(std::move(*data));
  return slot.get();
}

std::vector<PackedRange> PackGeometry(const RenderList& list, MeshCache& meshes,
                                      std::vector<WorldVertex>& vertices,
                                      std::vector<std::uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  std::vector<PackedRange> ranges;
  ranges.reserve(list.batches.size());
  for (const DrawBatch& batch : list.batches) {
    PackedRange range{indices.size(), 0, batch.transparent};
    if (const MeshData* mesh = meshes.Get(batch.mesh)) {
      for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        AppendInstance(*mesh, list.instances[i], vertices);
        for (std::uint32_t index : mesh->indices) indices.push_back(base + index);
      }
    }
    range.indexCount = indices.size() - range.firstIndex;
    ranges.push_back(range);
  }
  return ranges;
}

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
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  const std::size_t vertexBytes = vertices.size() * sizeof(WorldVertex);
  if (vertexBytes > vertexCapacity_) {
    vertexCapacity_ = std::max(vertexBytes, vertexCapacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (vertexBytes) {
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
  }
  const std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
  if (indexBytes > indexCapacity_) {
    indexCapacity_ = std::max(indexBytes, indexCapacity_ * 2);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr,
                   GL_STREAM_DRAW);
  }
  if (indexBytes) {
    gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
  }
}

void GpuGeometry::Draw(std::size_t first, std::size_t count) const {
  if (count == 0) return;
  gl::BindVertexArray(vao_);
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   Offset(first * sizeof(std::uint32_t)));
}

}  // namespace mb
