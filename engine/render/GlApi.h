#pragma once
// OpenGL entry points as function pointers loaded at run time (gl::ActiveTexture for
// glActiveTexture...), so nothing links to a particular GL library and the same code runs on
// a desktop context, an EGL offscreen one or a GLES one. Only engine/render includes this.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2: the same subset under its GLES 3.0 names
#else
#include <GL/glcorearb.h>
#endif

#include <cstddef>
#include <string>

namespace mb::gl {

#define MB_GL_FUNCTION(name, upper) inline PFNGL##upper##PROC name = nullptr;
#include "engine/render/GlFunctions.inc"
#undef MB_GL_FUNCTION

using ProcLoader = void* (*)(const char* name);

/// Loads every entry point through `loader` (SDL_GL_GetProcAddress). On failure returns
/// false and names the first missing function in `missing`.
bool Load(ProcLoader loader, std::string& missing);

/// Writes `bytes` of `data` at the start of the buffer bound to `target`, first growing it
/// (to at least twice `capacity`, which it updates) when it holds fewer: a stream buffer
/// that each frame refills stops growing once the frames' largest fits.
void UploadGrowing(unsigned target, const void* data, std::size_t bytes, std::size_t& capacity);


}  // namespace mb::gl
