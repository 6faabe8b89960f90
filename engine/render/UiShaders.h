#pragma once
// GLSL of the UI and 3D text pass (common subset of GLSL 3.30 and GLSL ES 3.00). One program
// draws rounded rects, ellipses, rings, triangles and stars (a distance field in pixels per
// fragment, with fill masks) and glyphs from the font atlas, so the whole UI is one draw
// call. Shape kinds are UiShapeKind's values.

namespace mb::shaders {

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec2 aPivot;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
out vec2 vPivot;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vFill = aFill;
  vPivot = aPivot;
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
in vec2 vPivot;
uniform sampler2D uAtlas;
out vec4 fragColor;
const float kTau = 6.28318530718;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + vec2(radius);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Near the edge, the distance to an ellipse of half axes h, scaled by its gradient.
float Ellipse(vec2 p, vec2 h) {
  float k0 = length(p / h);
  float k1 = length(p / (h * h)) + 1e-6;
  return k0 * (k0 - 1.0) / k1;
}

// Pointing up, corners at the box's bottom corners and the middle of its top.
float Triangle(vec2 p, vec2 h) {
  vec2 n = normalize(vec2(2.0 * h.y, h.x));
  return max(dot(vec2(abs(p.x), p.y - h.y), n), -h.y - p.y);
}

// Five points, one straight up; the inner corners at 0.45 of the outer radius.
float Star(vec2 p, vec2 h) {
  float r = min(h.x, h.y);
  vec2 q = p * (r / h);
  float sector = kTau / 5.0;
  float m = mod(atan(q.x, q.y), sector);
  float t = abs(m - sector * 0.5) / (sector * 0.5);
  return (length(q) - r * mix(0.45, 1.0, t)) * 0.6;
}

float Distance(vec2 p, vec4 s) {
  if (s.w < 0.5) return RoundedBox(p, s.xy, s.z);
  if (s.w < 2.5) return Ellipse(p, s.xy);
  if (s.w < 3.5) return abs(Ellipse(p, s.xy) + s.z * 0.5) - s.z * 0.5;
  if (s.w < 4.5) return Triangle(p, s.xy);
  return Star(p, s.xy);
}

void main() {
  float alpha;
  if (vShape.w > 0.5 && vShape.w < 1.5) {
    alpha = texture(uAtlas, vUv).r;
  } else {
    alpha = clamp(0.5 - Distance(vLocal, vShape), 0.0, 1.0);
    if (vFill.w > 0.0) {
      vec2 q = vLocal - vPivot;
      float turn = mod((atan(q.y, q.x) - vFill.y) * vFill.z, kTau) / vFill.w;
      if (turn > vFill.x) alpha = 0.0;
    }
  }
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

}  // namespace mb::shaders
