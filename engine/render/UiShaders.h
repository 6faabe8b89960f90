#pragma once
// GLSL of the UI and 3D text pass (common subset of GLSL 3.30 and GLSL ES 3.00). One program
// draws rounded rects (a distance field per fragment, with fill masks) and glyphs from the
// font atlas, so the whole UI is one draw call.

namespace mb::shaders {

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vFill = aFill;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;
const float kTau = 6.28318530718;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + vec2(radius);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
  float alpha;
  if (vShape.w > 0.5) {
    alpha = texture(uAtlas, vUv).r;
  } else {
    alpha = clamp(0.5 - RoundedBox(vLocal, vShape.xy, vShape.z), 0.0, 1.0);
    if (vFill.w > 0.5) {
      float turn = mod((atan(vLocal.y, vLocal.x) - vFill.y) * vFill.z, kTau) / kTau;
      if (turn > vFill.x) alpha = 0.0;
    }
  }
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace mb::shaders
