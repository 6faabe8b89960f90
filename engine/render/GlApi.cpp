/*
 * Fills the table of GL function pointers and refills stream buffers through it. Load stops at the
 * first name the loader cannot find and does not touch the pointers after it.
 */
#include "engine/render/GlApi.h"

#include <algorithm>

namespace mb::gl {

bool Load(ProcLoader loader, std::string& missing) {
#define MB_GL_FUNCTION(name, upper)                                        \
  name = reinterpret_cast<PFNGL##upper##PROC>(loader("gl" #name));        \
  if (!name) {                                                             \
    missing = "gl" #name;                                                  \
    return false;                                                          \
  }
#include "engine/render/GlFunctions.inc"
#undef MB_GL_FUNCTION
  return true;
}

void UploadGrowing(unsigned target, const void* data, std::size_t bytes, std::size_t& capacity) {
  if (bytes > capacity) {
    // From a capacity of 100, 120 bytes make it 200 and 500 make it 500. The new storage drops the
    // old contents.
    capacity = std::max(bytes, capacity * 2);
    gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace mb::gl
