/*
 * Draws many copies of one mesh with a single instanced call, keeping the mesh's vertices on the
 * GPU between frames. UploadInstances fills one buffer shared by all meshes and has to run before
 * Draw, whose attribute offsets point into it. Draw takes the mesh's vertex array from Prepare,
 * which builds it when the id is new or its mesh differs, then aims the instance attributes at the
 * batch's slice.
 */
#include "engine/render/InstancedMeshes.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/GlApi.h"
#include "engine/render/GpuMesh.h"

namespace mb {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void MeshAttribute(unsigned location, int size, std::size_t offset) {
  gl::EnableVertexAttribArray(location);
  gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MeshVertex)),
                          Offset(offset));
}

void InstanceAttribute(unsigned location, int size, std::size_t offset) {
  gl::EnableVertexAttribArray(location);
  gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(DrawInstance)),
                          Offset(offset));
  // A divisor of 1 steps the attribute once per instance; with the default 0 it would step per
  // vertex.
  gl::VertexAttribDivisor(location, 1);
}

}  // namespace

// Transparent batches stay out whatever their size; an opaque one of 399 is packed and one of 400
// is instanced.
bool DrawnInstanced(const DrawBatch& batch) { return !batch.transparent && batch.count >= kCrowdInstances; }

InstancedMeshes::InstancedMeshes() { gl::GenBuffers(1, &instances_); }

InstancedMeshes::~InstancedMeshes() {
  for (auto& [id, gpu] : meshes_) Release(gpu);
  gl::DeleteBuffers(1, &instances_);
}

void InstancedMeshes::Release(MeshBuffers& gpu) {
  if (gpu.vao) gl::DeleteVertexArrays(1, &gpu.vao);
  if (gpu.vertices) gl::DeleteBuffers(1, &gpu.vertices);
  if (gpu.indices) gl::DeleteBuffers(1, &gpu.indices);
  // Zeroing the names keeps them from being deleted twice, and the null source makes the next
  // Prepare rebuild.
  gpu = MeshBuffers{};
}

void InstancedMeshes::UploadInstances(const std::vector<DrawInstance>& instances) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(DrawInstance), instanceCapacity_);
}

InstancedMeshes::MeshBuffers& InstancedMeshes::Prepare(const std::string& id, const MeshData& mesh) {
  MeshBuffers& gpu = meshes_[id];
  // A new entry has a null source, so it falls through and is built.
  if (gpu.source == &mesh && gpu.indexCount == mesh.indices.size()) return gpu;
  Release(gpu);
  gpu.source = &mesh;
  gpu.indexCount = mesh.indices.size();
  gl::GenVertexArrays(1, &gpu.vao);
  gl::GenBuffers(1, &gpu.vertices);
  gl::GenBuffers(1, &gpu.indices);
  gl::BindVertexArray(gpu.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records the element buffer binding, so it must be bound before this call.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  MeshAttribute(0, 3, offsetof(MeshVertex, position));
  MeshAttribute(1, 3, offsetof(MeshVertex, normal));
  MeshAttribute(2, 4, offsetof(MeshVertex, color));
  gl::BindVertexArray(0);
  return gpu;
}

void InstancedMeshes::Draw(const std::string& id, const MeshData& mesh, const DrawBatch& batch) {
  if (batch.count == 0 || mesh.indices.empty()) return;
  const MeshBuffers& gpu = Prepare(id, mesh);
  gl::BindVertexArray(gpu.vao);
  // The batch's instances start at its first one in the frame's instance buffer.
  gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
  // The draw call has no first-instance argument, so the batch's start goes into the attribute
  // offsets, which are set again for each batch.
  const std::size_t base = batch.first * sizeof(DrawInstance);
  for (unsigned column = 0; column < 4; ++column) {
    // A mat4 attribute takes four locations; column 2, for example, lies 32 bytes into the model.
    InstanceAttribute(4 + column, 4, base + offsetof(DrawInstance, model) + column * 4 * sizeof(float));
  }
  for (unsigned column = 0; column < 3; ++column) {
    InstanceAttribute(8 + column, 3, base + offsetof(DrawInstance, normal) + column * 3 * sizeof(float));
  }
  InstanceAttribute(11, 4, base + offsetof(DrawInstance, color));
  InstanceAttribute(12, 4, base + offsetof(DrawInstance, emission));  // emission, then smoothness
  gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu.indexCount), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
  // Unbinding keeps later element buffer bindings from changing this mesh's vertex array.
  gl::BindVertexArray(0);
}

}  // namespace mb
