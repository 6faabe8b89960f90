#include "engine/render/CornerStream.h"

#include "engine/render/GlApi.h"

namespace mb {

CornerStream::~CornerStream() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (buffer_) gl::DeleteBuffers(1, &buffer_);
}

void CornerStream::Init(std::initializer_list<int> sizes, std::size_t stride) {
  stride_ = stride;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &buffer_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  unsigned location = 0;
  std::size_t offset = 0;
  for (const int size : sizes) {
    gl::EnableVertexAttribArray(location);
    gl::VertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                            reinterpret_cast<const void*>(offset));
    offset += static_cast<std::size_t>(size) * sizeof(float);
  }
  gl::BindVertexArray(0);
}

void CornerStream::Draw(const void* vertices, std::size_t count) {
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, vertices, count * stride_, capacity_);
  gl::Disable(GL_CULL_FACE);  // the squares face the eye whichever way they wind
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
}

}  // namespace mb
