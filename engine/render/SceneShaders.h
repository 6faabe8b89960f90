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

/// A crowd's mesh in its own space drawn once per instance; the instance attributes are a
/// DrawInstance (InstancedMeshes.h). The highlight too is worked out per vertex: at a crowd's
/// size a face is a few pixels wide and its highlight hardly moves a pixel, while every value
/// a triangle's pixels interpolate costs the software renderer per triangle and per pixel.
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
out vec4 vLit;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vec3 normal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  Shade(world.xyz, normal, vec4(aColor.rgb * aVertexColor.rgb, aColor.a), aEmission);
  float x = max(dot(vNormal, vHalf), 0.0);
  float specular = exp2(vGloss.y * (x - 1.0)) * vGloss.x;
  vLit = vec4(vBase.rgb + uLightColor * specular, vBase.a);
}
)";

/// The crowd's pixels: the colour lit at the vertices (kLitInstancedMain).
inline constexpr const char* kLitInstancedFragment = R"(
precision highp float;
in vec4 vLit;
out vec4 fragColor;
void main() { fragColor = vLit; }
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

/// A crowd's spheres as squares facing the eye (SphereCrowd.h). The vertex shader turns the
/// light into the square's own frame (x right, y up, z towards the eye), so that a pixel
/// needs only its point on the ball, (x, y, sqrt(1 - x^2 - y^2)), and a few dot products:
/// the light of kLitShade and kLitFragment, per pixel.
inline constexpr const char* kSphereVertex = R"(
layout(location = 0) in vec4 aSphere;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmission;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uOrthographic;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec2 vOnBall;
flat out vec3 vToLight;
flat out vec3 vUp;
flat out vec3 vHalf;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vDepthRow;
flat out vec4 vWRow;
void main() {
  vec3 centre = (uView * vec4(aSphere.xyz, 1.0)).xyz;
  vec3 away = normalize(mix(centre, vec3(0.0, 0.0, 1.0), uOrthographic));
  vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), away));
  vec3 up = cross(away, right);
  mat3 toSquare = transpose(mat3(right, up, -away));
  mat3 viewRotation = mat3(uView);
  vec3 toLight = toSquare * (viewRotation * -uLightDirection);
  vToLight = toLight;
  vUp = toSquare * (viewRotation * vec3(0.0, 1.0, 0.0));
  vHalf = normalize(toLight + vec3(0.0, 0.0, 1.0));
  vColor = aColor;
  vEmission = aEmission;
  // The ball's outline on the square (the perspective widens it by a share of its
  // distance's square, nothing at a bead's size).
  vOnBall = aCorner;
  vec3 point = centre + (right * vOnBall.x + up * vOnBall.y) * aSphere.w;
  // The depth of a point on the ball, (x, y, z) in the square's frame: clip z and w are
  // linear in it, with these rows.
  mat4 fromSquare = mat4(vec4(right * aSphere.w, 0.0), vec4(up * aSphere.w, 0.0), vec4(-away * aSphere.w, 0.0),
                         vec4(centre, 1.0));
  mat4 clipOfSquare = uProjection * fromSquare;
  vDepthRow = vec4(clipOfSquare[0].z, clipOfSquare[1].z, clipOfSquare[2].z, clipOfSquare[3].z);
  vWRow = vec4(clipOfSquare[0].w, clipOfSquare[1].w, clipOfSquare[2].w, clipOfSquare[3].w);
  gl_Position = uProjection * vec4(point, 1.0);
}
)";

inline constexpr const char* kSphereFragment = R"(
precision highp float;
in vec2 vOnBall;
flat in vec3 vToLight;
flat in vec3 vUp;
flat in vec3 vHalf;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vDepthRow;
flat in vec4 vWRow;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 fragColor;
void main() {
  float outside = dot(vOnBall, vOnBall);
  if (outside > 1.0) discard;
  vec3 n = vec3(vOnBall, sqrt(1.0 - outside));
  float diffuse = max(dot(n, vToLight), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, dot(n, vUp) * 0.5 + 0.5);
  float facing = 1.0 - n.z;
  float rim = facing * facing * facing * 0.25;
  vec3 base = vColor.rgb * (ambient * (1.0 + rim) + uLightColor * diffuse) + vEmission.rgb;
  float smoothness = vEmission.a;
  float gloss = smoothness * 0.7 * step(0.0001, diffuse);
  float x = max(dot(n, vHalf), 0.0);
  float specular = exp2(exp2(3.0 + smoothness * 7.0) * 1.442695 * (x - 1.0)) * gloss;
  fragColor = vec4(base + uLightColor * specular, vColor.a);
  vec4 p = vec4(n, 1.0);
  gl_FragDepth = dot(vDepthRow, p) / dot(vWRow, p) * 0.5 + 0.5;
}
)";

/// A crowd's stars as squares facing the eye, in front of the star (StarCrowd.h). The
/// vertex shader gives each corner its ray in the star's own space (the mesh's, where the
/// star is its outline in xz extruded along y) and the ray's clip depth; both run linearly
/// across the square, so a pixel receives its own ray and finds where it first meets the
/// prism: a cap whose point lies inside the outline, or one of the walls along its edges.
/// That face is lit as kLitInstancedMain lights the star mesh's vertices, here per pixel;
/// what depends only on the eye's direction (the half vector, the highlight's sharpness) is
/// worked out once a star, since across a star of a crowd's size that direction turns by a
/// fraction of a degree.
inline constexpr const char* kStarVertex = R"(
layout(location = 0) in vec4 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec3 aNormal0;
layout(location = 3) in vec3 aNormal1;
layout(location = 4) in vec3 aNormal2;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uCameraUp;
uniform float uOrthographic;
uniform vec3 uLightDirection;
uniform float uTip;
uniform float uHalfThickness;
out vec3 vLocalOrigin;
out vec3 vLocalRay;
out vec4 vClipDepth;  // clip z and w at the square, then their change along the ray
flat out vec3 vNormal0;
flat out vec3 vNormal1;
flat out vec3 vNormal2;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out vec3 vToEye;
flat out vec3 vHalf;
flat out vec2 vGloss;  // the highlight's strength (before the light's reach) and sharpness
// How far the star reaches from its middle along a world direction, given that direction
// in the star's space by the model's transpose: its prism lies within the tips' cylinder.
float Reach(vec3 direction) { return uTip * length(direction.xz) + uHalfThickness * abs(direction.y); }
void main() {
  vec3 centre = aCentre.xyz;
  float radius = aCentre.w;
  vec3 away = normalize(mix(centre - uCameraPosition, uCameraForward, uOrthographic));
  // The square's sides run along the caps' outline as the eye sees it (the long side across
  // the caps' normal) and reach as far as the star does that way: a star seen edge on gets a
  // thin strip, not the square of its bounding ball.
  vec3 across = cross(away, aNormal1);
  float acrossLength = length(across);
  vec3 right = acrossLength > 1e-4 * length(aNormal1) ? across / acrossLength : normalize(cross(away, uCameraUp));
  vec3 up = cross(right, away);
  mat3 modelTranspose = inverse(mat3(aNormal0, aNormal1, aNormal2));
  vec2 reach = vec2(Reach(modelTranspose * right), Reach(modelTranspose * up)) * 1.01;
  // The square stands where it touches the star's bounding ball on the eye's side, so the
  // whole star lies behind it; seen from the eye, the star's points come no further from the
  // middle than they lie across the view, so the star lies within the rays through it.
  vec3 point = centre + right * (aCorner.x * reach.x) + up * (aCorner.y * reach.y) - away * radius;
  vec3 ray = mix(point - uCameraPosition, away, uOrthographic);
  // The normal matrix is the inverse transpose of the model's: its transpose takes world
  // directions into the star's space.
  mat3 toLocal = transpose(mat3(aNormal0, aNormal1, aNormal2));
  vLocalOrigin = toLocal * (point - centre);
  vLocalRay = toLocal * ray;
  gl_Position = uViewProjection * vec4(point, 1.0);
  vec4 along = uViewProjection * vec4(ray, 0.0);
  vClipDepth = vec4(gl_Position.zw, along.zw);
  vNormal0 = aNormal0;
  vNormal1 = aNormal1;
  vNormal2 = aNormal2;
  vColor = aColor;
  vEmission = aEmission.rgb;
  vToEye = normalize(uCameraPosition - centre);
  vHalf = normalize(vToEye - uLightDirection);
  float smoothness = aEmission.a;
  vGloss = vec2(smoothness * 0.7, exp2(3.0 + smoothness * 7.0) * 1.442695);
}
)";

inline constexpr const char* kStarFragment = R"(
precision highp float;
in vec3 vLocalOrigin;
in vec3 vLocalRay;
in vec4 vClipDepth;
flat in vec3 vNormal0;
flat in vec3 vNormal1;
flat in vec3 vNormal2;
flat in vec4 vColor;
flat in vec3 vEmission;
flat in vec3 vToEye;
flat in vec3 vHalf;
flat in vec2 vGloss;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uHalfThickness;
uniform float uTip;         // the tips' distance from the middle
uniform vec2 uNotch;        // the notch after the tip on +y, mirrored onto +x
uniform vec2 uEdgeOutward;  // across the edge from that tip to that notch, outwards
out vec4 fragColor;
const vec2 kMirror1 = vec2(0.809017, -0.587785);  // across the mirrors 36 degrees either side of +y
const vec2 kMirror2 = vec2(-0.809017, -0.587785);
const mat2 kTurn = mat2(0.309017, 0.951057, -0.951057, 0.309017);  // a fifth of a turn
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }
// The outline is its wedge from the tip on +y to the next notch mirrored round: fold the
// point into that wedge by the pentagon's mirrors and see on which side of the edge it lies.
bool InsideOutline(vec2 p) {
  p.x = abs(p.x);
  p -= 2.0 * max(dot(kMirror1, p), 0.0) * kMirror1;
  p -= 2.0 * max(dot(kMirror2, p), 0.0) * kMirror2;
  p.x = abs(p.x);
  return dot(p - vec2(0.0, uTip), uEdgeOutward) <= 0.0;
}
void main() {
  vec3 o = vLocalOrigin;
  vec3 d = vLocalRay;
  // Where the ray crosses the slab between the caps; a ray whose stretch in the slab keeps
  // outside the tips' circle misses the star.
  float capSide = d.y < 0.0 ? 1.0 : -1.0;
  float perY = 1.0 / d.y;
  float tCap = (capSide * uHalfThickness - o.y) * perY;
  float tOut = (-capSide * uHalfThickness - o.y) * perY;
  vec2 enter = o.xz + tCap * d.xz;
  vec2 across = (tOut - tCap) * d.xz;
  vec2 nearest = enter + clamp(-dot(enter, across) / max(dot(across, across), 1e-12), 0.0, 1.0) * across;
  if (dot(nearest, nearest) > uTip * uTip) discard;
  // A ray entering by a cap inside the outline meets nothing before it: the walls lie
  // between the caps.
  bool capFirst = InsideOutline(enter);
  float tHit = capFirst ? tCap : 1e30;
  vec2 wallNormal = vec2(0.0);
  // Else the walls, a point at a time: its two edges meet at the tip on +y of the ray turned
  // by fifths of a turn (the second edge is the first one mirrored), so the outline's
  // corners stay constants.
  vec2 po = o.xz, pd = d.xz;
  vec2 edge = uNotch - vec2(0.0, uTip);
  vec2 outward = uEdgeOutward, mirrored = vec2(-uEdgeOutward.x, uEdgeOutward.y);
  for (int k = 0; k < 5 && !capFirst; ++k) {
    for (int side = 0; side < 2; ++side) {
      // The ray across the wall from the tip along `edge` (the mirrored ray for the second).
      vec2 ro = side == 0 ? po : vec2(-po.x, po.y);
      vec2 rd = side == 0 ? pd : vec2(-pd.x, pd.y);
      float per = 1.0 / Cross(rd, edge);
      vec2 w = vec2(0.0, uTip) - ro;
      float t = Cross(w, edge) * per;
      float s = Cross(w, rd) * per;
      bool wall = s >= 0.0 && s <= 1.0 && t > 0.0 && t < tHit && abs(o.y + t * d.y) <= uHalfThickness;
      tHit = wall ? t : tHit;
      wallNormal = wall ? (side == 0 ? outward : mirrored) : wallNormal;
    }
    po = kTurn * po;
    pd = kTurn * pd;
    outward = outward * kTurn;  // turned back the other way: into the star's own frame
    mirrored = mirrored * kTurn;
  }
  if (tHit > 1e29) discard;
  vec3 hitNormal = capFirst ? vec3(0.0, capSide, 0.0) : vec3(wallNormal.x, 0.0, wallNormal.y);
  vec3 n = normalize(mat3(vNormal0, vNormal1, vNormal2) * hitNormal);
  vec3 toLight = -uLightDirection;
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float facing = 1.0 - max(dot(n, vToEye), 0.0);
  float rim = facing * facing * facing * 0.25;
  vec3 base = vColor.rgb * (ambient * (1.0 + rim) + uLightColor * diffuse) + vEmission;
  // The highlight only shows on faces the light reaches.
  float gloss = vGloss.x * step(0.0001, diffuse);
  float specular = exp2(vGloss.y * (max(dot(n, vHalf), 0.0) - 1.0)) * gloss;
  fragColor = vec4(base + uLightColor * specular, vColor.a);
  vec2 clip = vClipDepth.xy + tHit * vClipDepth.zw;
  gl_FragDepth = clip.x / clip.y * 0.5 + 0.5;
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
