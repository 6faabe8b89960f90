#include "engine/render/GpuMesh.h"

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderList.h"

namespace mb {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size())) {
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vertices_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  gl::GenBuffers(1, &indices_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
  for (GLuint location = 3; location <= 11; ++location) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribDivisor(location, 1);
  }
  gl::BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  gl::DeleteVertexArrays(1, &vao_);
  gl::DeleteBuffers(1, &vertices_);
  gl::DeleteBuffers(1, &indices_);
}

void GpuMesh::DrawInstanced(unsigned instanceBuffer, std::size_t first, std::size_t count) const {
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // No base-instance call in GL 3.3 / ES 3.0: point the instance attributes at the batch.
  const std::size_t base = first * sizeof(DrawInstance);
  const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
  for (GLuint column = 0; column < 4; ++column) {
    gl::VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(DrawInstance, model) + column * 16));
  }
  for (GLuint column = 0; column < 3; ++column) {
    gl::VertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(DrawInstance, normal) + column * 12));
  }
  gl::VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, color)));
  gl::VertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, emission)));
  gl::DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  gl::BindVertexArray(0);
}

const GpuMesh* MeshCache::Get(const std::string& id) {
  if (auto it = meshes_.find(id); it != meshes_.end()) return it->second.get();
  if (unknown_.count(id)) return nullptr;
  auto data = MakeBuiltinMesh(id, detail_);
  if (!data) {
    unknown_.insert(id);
    Log::Warning("no mesh named \"" + id + "\"; objects that use it are not drawn");
    return nullptr;
  }
  auto& slot = meshes_[id];
  slot = std::make_unique<GpuMesh>(*data);
  return slot.get();
}

}  // namespace mb
