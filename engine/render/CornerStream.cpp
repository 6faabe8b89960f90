/*
 * Streams squares to OpenGL as indexed triangles. Init, which needs a current context, records the
 * attribute layout and both buffers in one vertex array; Draw then binds that array, refills the
 * corners and lengthens the index list only when more squares come than it has room for. The
 * indices depend on nothing but the number of squares, so they stay valid from frame to frame.
 */
#include "engine/render/CornerStream.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/GlApi.h"

namespace mb {

CornerStream::~CornerStream() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (buffer_) gl::DeleteBuffers(1, &buffer_);
  if (indices_) gl::DeleteBuffers(1, &indices_);
}

void CornerStream::Init(std::initializer_list<int> sizes, std::size_t stride) {
  stride_ = stride;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &buffer_);
  gl::GenBuffers(1, &indices_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  unsigned location = 0;
  std::size_t offset = 0;
  for (const int size : sizes) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                            reinterpret_cast<const void*>(offset));
    // Attributes lie back to back: sizes {3, 4} start at bytes 0 and 12.
    offset += static_cast<std::size_t>(size) * sizeof(float);
  }
  gl::BindVertexArray(0);
}

// Draw must have bound vao_ first: the element buffer binding belongs to the vertex array, so
// BufferData here reaches indices_. Doubling keeps rebuilds rare: with room for 10 squares, asking
// for 11 makes 20.
void CornerStream::GrowIndices(std::size_t squares) {
  if (squares <= squares_) return;
  squares_ = std::max(squares, squares_ * 2);
  // The two triangles of each square: its first, second and third corner, then its first,
  // third and fourth.
  std::vector<std::uint32_t> indices;
  indices.reserve(squares_ * 6);
  for (std::uint32_t first = 0; first < squares_ * 4; first += 4) {
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
  }
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void CornerStream::Draw(const void* corners, std::size_t count) {
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, corners, count * stride_, capacity_);
  GrowIndices(count / 4);
  gl::Disable(GL_CULL_FACE);  // the squares face the eye whichever way they wind
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_INT, nullptr);
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
}

}  // namespace mb
