/*
 * Turns two GLSL sources into one linked GL program and sends uniform values to it. Build passes
 * each stage through Compile, links the pair and keeps only the program's id, which the destructor
 * deletes. The setters write to whichever program is current, so Use has to come before them. Each
 * setter looks its uniform up by name again on every call.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/Matrix.h"

namespace mb {
namespace {

GLuint Compile(GLenum type, std::string_view versionLine, std::string_view body,
               std::string& error) {
  // GLSL wants the version directive ahead of any other code. The joined string also ends in a
  // zero, which a string_view does not promise and the null length array below relies on.
  const std::string source = std::string(versionLine) + "\n" + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = gl::CreateShader(type);
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so the log reads as an empty string when the driver reports no
    // length.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view versionLine, std::string_view vertex,
                          std::string_view fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, vertex, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, fragment, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, vs);
  gl::AttachShader(program_, fs);
  gl::LinkProgram(program_);
  // An attached shader is only marked here and goes when the program does.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    gl::DeleteProgram(program_);
    // Zero keeps the destructor from deleting the same id again.
    program_ = 0;
    return false;
  }
  return true;
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

int ShaderProgram::Location(const char* name) const {
  // An inactive name gives -1, which the glUniform calls skip without an error.
  return gl::GetUniformLocation(program_, name);
}

void ShaderProgram::Set(const char* name, float v) const { gl::Uniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, int v) const { gl::Uniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, float x, float y) const {
  gl::Uniform2f(Location(name), x, y);
}
void ShaderProgram::Set(const char* name, float x, float y, float z) const {
  gl::Uniform3f(Location(name), x, y, z);
}
void ShaderProgram::Set(const char* name, float x, float y, float z, float w) const {
  gl::Uniform4f(Location(name), x, y, z, w);
}
void ShaderProgram::Set(const char* name, const Mat4& m) const {
  // No transpose, since the matrix already stores its columns one after another.
  gl::UniformMatrix4fv(Location(name), 1, GL_FALSE, m.m);
}

}  // namespace mb
