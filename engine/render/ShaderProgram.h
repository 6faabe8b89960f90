#pragma once
// A linked vertex + fragment program. Sources are written without a version line: the
// renderer adds "#version 330 core" or "#version 300 es" for the context it runs on.

#include <string>
#include <string_view>

namespace mb {

struct Mat4;

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  /// Compiles and links; on failure returns false with the driver's log in `error`.
  bool Build(std::string_view versionLine, std::string_view vertex, std::string_view fragment,
             std::string& error);
  void Use() const;
  unsigned GetId() const { return program_; }

  /// Uniform setters; unknown names are ignored (the driver drops unused uniforms).
  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;
  void Set(const char* name, float x, float y) const;
  void Set(const char* name, float x, float y, float z) const;
  void Set(const char* name, float x, float y, float z, float w) const;
  void Set(const char* name, const Mat4& m) const;

 private:
  int Location(const char* name) const;

  unsigned program_ = 0;
};

}  // namespace mb
