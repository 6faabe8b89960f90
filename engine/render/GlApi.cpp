#include "engine/render/GlApi.h"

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

}  // namespace mb::gl
