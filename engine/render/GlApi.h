#pragma once
// OpenGL entry points as function pointers loaded at run time (gl::ActiveTexture for
// glActiveTexture...), so nothing links to a particular GL library and the same code runs on
// a desktop context, an EGL offscreen one or a GLES one. Only engine/render includes this.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2: the same subset under its GLES 3.0 names
#else
#include <GL/glcorearb.h>
#endif

#include <string>

namespace mb::gl {

#define MB_GL_FUNCTION(name, upper) inline PFNGL##upper##PROC name = nullptr;
#include "engine/render/GlFunctions.inc"
#undef MB_GL_FUNCTION

using ProcLoader = void* (*)(const char* name);

/// Loads every entry point through `loader` (SDL_GL_GetProcAddress). On failure returns
/// false and names the first missing function in `missing`.
bool Load(ProcLoader loader, std::string& missing);

}  // namespace mb::gl
