#pragma once
// GLSL of the 3D pass, written in the common subset of GLSL 3.30 and GLSL ES 3.00 (the
// version line is added at build time). Attribute locations match GpuMesh.h.

namespace mb::shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec3 vShadow;
void main() {
  vec4 world = vec4(aPosition, 1.0);
  vWorld = aPosition;
  vNormal = aNormal;
  vColor = aColor;
  vEmission = aEmission;
  vec4 light = uLightViewProjection * world;
  vShadow = light.xyz / light.w * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec3 vShadow;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
out vec4 fragColor;

float Lit() {
  if (vShadow.x < 0.0 || vShadow.x > 1.0 || vShadow.y < 0.0 || vShadow.y > 1.0 || vShadow.z > 1.0)
    return 1.0;
  float d = vShadow.z - 0.0015;
  float s = 0.0;
  s += texture(uShadowMap, vec3(vShadow.xy + vec2(-1.0, -1.0) * uShadowTexel, d));
  s += texture(uShadowMap, vec3(vShadow.xy + vec2(1.0, -1.0) * uShadowTexel, d));
  s += texture(uShadowMap, vec3(vShadow.xy + vec2(-1.0, 1.0) * uShadowTexel, d));
  s += texture(uShadowMap, vec3(vShadow.xy + vec2(1.0, 1.0) * uShadowTexel, d));
  return mix(1.0, s * 0.25, uShadowStrength);
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toLight = -uLightDirection;
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float diffuse = max(dot(n, toLight), 0.0);
  float lit = diffuse > 0.0 ? Lit() : 1.0;
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float smoothness = vEmission.a;
  float shininess = exp2(3.0 + smoothness * 7.0);
  vec3 halfway = normalize(toLight + toEye);
  float specular = pow(max(dot(n, halfway), 0.0), shininess) * smoothness * 0.7 * lit * step(0.0, diffuse);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
  vec3 color = vColor.rgb * (ambient + uLightColor * diffuse * lit) + uLightColor * specular
             + ambient * rim * vColor.rgb + vEmission.rgb;
  fragColor = vec4(color, vColor.a);
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace mb::shaders
