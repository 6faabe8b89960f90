#pragma once
// GLSL of the 3D pass, written in the common subset of GLSL 3.30 and GLSL ES 3.00 (the
// version line is added at build time). Attribute locations match GpuMesh.h.
//
// Mesa's llvmpipe shades every pixel on the CPU, so the lit program does the light that
// varies slowly (ambient, diffuse, rim, emission) per vertex and keeps only the highlight
// per pixel, with no branches and no pow(): near its peak, pow(x, n) is exp(n (x - 1)),
// one exp2 instead of a log2 and an exp2.

namespace mb::shaders {

/// The lit vertex shading, shared by the packed and the instanced programs: Shade() takes a
/// world-space vertex.
inline constexpr const char* kLitShade = R"(
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
out vec4 vBase;
out vec3 vNormal;
out vec3 vHalf;
out vec2 vGloss;
void Shade(vec3 position, vec3 normal, vec4 color, vec4 emission) {
  vec3 n = normalize(normal);
  vec3 toLight = -uLightDirection;
  vec3 toEye = normalize(uCameraPosition - position);
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float facing = 1.0 - max(dot(n, toEye), 0.0);
  float rim = facing * facing * facing * 0.25;
  vec3 base = color.rgb * (ambient * (1.0 + rim) + uLightColor * diffuse) + emission.rgb;
  vBase = vec4(base, color.a);
  vNormal = n;
  vHalf = normalize(toLight + toEye);
  float smoothness = emission.a;
  // The highlight only shows on faces the light reaches.
  vGloss = vec2(smoothness * 0.7 * step(0.0001, diffuse), exp2(3.0 + smoothness * 7.0) * 1.442695);
  gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

/// Vertices packed in world space on the CPU (GpuMesh.h).
inline constexpr const char* kLitVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmission;
void main() { Shade(aPosition, aNormal, aColor, aEmission); }
)";

/// A mesh in its own space drawn once per instance; the instance attributes are a
/// DrawInstance (InstancedMeshes.h).
inline constexpr const char* kLitInstancedMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aVertexColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aEmission;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vec3 normal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  Shade(world.xyz, normal, vec4(aColor.rgb * aVertexColor.rgb, aColor.a), aEmission);
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec4 vBase;
in vec3 vNormal;
in vec3 vHalf;
in vec2 vGloss;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  float x = max(dot(normalize(vNormal), normalize(vHalf)), 0.0);
  float specular = exp2(vGloss.y * (x - 1.0)) * vGloss.x;
  fragColor = vec4(vBase.rgb + uLightColor * specular, vBase.a);
}
)";

/// Soft contact shadows: a disc per caster darkening what lies under it (multiplied in).
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aLocal;
uniform mat4 uViewProjection;
out vec3 vLocal;
void main() {
  vLocal = aLocal;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
precision mediump float;
in vec3 vLocal;
out vec4 fragColor;
void main() {
  float fade = clamp(1.0 - dot(vLocal.xy, vLocal.xy), 0.0, 1.0);
  fragColor = vec4(0.0, 0.0, 0.0, fade * fade * vLocal.z);
}
)";

}  // namespace mb::shaders
