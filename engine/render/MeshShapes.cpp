#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/PartMesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshData.h"

namespace mb {
namespace {

/// An arc of a circle centred at (centreR, centreY) in the profile plane; angle 0 points up,
/// pi / 2 away from the axis.
void AppendArc(std::vector<ProfilePoint>& strip, float radius, float centreR, float centreY,
               float startAngle, float endAngle, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = startAngle + (endAngle - startAngle) * static_cast<float>(i) / steps;
    const float s = std::sin(t), c = std::cos(t);
    strip.push_back({centreR + radius * s, centreY + radius * c, s, c});
  }
}

MeshData Sphere(MeshDetail d) {
  std::vector<ProfilePoint> strip;
  AppendArc(strip, 0.5f, 0, 0, 0, kPi, d.rows);
  MeshBuilder b;
  b.AddLathe(strip, d.segments);
  return b.Build();
}

MeshData Capsule(MeshDetail d) {
  const int half = std::max(2, d.rows / 2);
  std::vector<ProfilePoint> strip;
  AppendArc(strip, 0.5f, 0, 0.5f, 0, kPi / 2, half);
  AppendArc(strip, 0.5f, 0, -0.5f, kPi / 2, kPi, half);
  MeshBuilder b;
  b.AddLathe(strip, d.segments);
  return b.Build();
}

/// A point of a flat round mark's alpha profile: at `radius` from the middle (0..0.5), `alpha`.
struct RadialAlpha {
  float radius, alpha;
};

// Flat marks are a handful of vertices a ring, so they are drawn round at any size: their
// rim is what the eye reads, and a 12-sided one shows its corners.
constexpr int kFlatMarkSegments = 64;

/// A flat mark of diameter 1 facing +y at height 0, in rings whose vertex alpha follows
/// `profile` from the middle outwards (a profile starting at radius 0 fills the middle).
MeshData FlatRadial(const std::vector<RadialAlpha>& profile) {
  MeshBuilder b;
  const Vec3 up{0, 1, 0};
  std::vector<std::uint32_t> previous, ring;
  for (const RadialAlpha& point : profile) {
    ring.clear();
    const int count = point.radius > 0 ? kFlatMarkSegments : 1;
    for (int i = 0; i < count; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(kFlatMarkSegments);
      const Vec3 p{point.radius * std::cos(a), 0, point.radius * std::sin(a)};
      ring.push_back(b.AddVertex(p, up, {p.x + 0.5f, p.z + 0.5f}, Color{1, 1, 1, point.alpha}));
    }
    for (std::size_t i = 0; !previous.empty() && i < ring.size(); ++i) {
      const std::size_t next = (i + 1) % ring.size();
      const auto inner = [&](std::size_t k) { return previous[k % previous.size()]; };
      b.AddTriangle(inner(i), ring[i], ring[next]);
      if (previous.size() > 1) b.AddTriangle(inner(i), ring[next], inner(next));
    }
    previous = ring;
  }
  return b.Build();
}

/// A flat disc of diameter 1 whose alpha fades from full, inside seven tenths of its radius,
/// smoothly to nothing at its rim: a soft spot on a surface, with no hard edge.
MeshData SoftDisc() {
  return FlatRadial({{0, 1}, {0.35f, 1}, {0.3875f, 0.84f}, {0.425f, 0.5f}, {0.4625f, 0.16f}, {0.5f, 0}});
}

/// A thin ring just inside the rim of a disc of diameter 1, soft on both sides: draws the
/// edge of a round area.
MeshData SoftRing() {
  return FlatRadial({{0.4f, 0}, {0.43f, 0.6f}, {0.455f, 1}, {0.475f, 0.6f}, {0.5f, 0}});
}

/// A closed cylinder of `radius` between heights -halfHeight and +halfHeight.
MeshData Cylinder(float radius, float halfHeight, int segments) {
  MeshBuilder b;
  b.AddLathe({{0, halfHeight, 0, 1}, {radius, halfHeight, 0, 1}}, segments);
  b.AddLathe({{radius, halfHeight, 1, 0}, {radius, -halfHeight, 1, 0}}, segments);
  b.AddLathe({{radius, -halfHeight, 0, -1}, {0, -halfHeight, 0, -1}}, segments);
  return b.Build();
}

/// A cone of diameter 1 and height 1, apex up, smooth along its side.
MeshData Cone(int segments) {
  const float slant = std::sqrt(1.25f);  // normal of the side: (height, radius) / length
  const float nr = 1.0f / slant, ny = 0.5f / slant;
  MeshBuilder b;
  b.AddLathe({{0, 0.5f, nr, ny}, {0.5f, -0.5f, nr, ny}}, segments);
  b.AddLathe({{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, segments);
  return b.Build();
}

/// The upper half of the unit sphere, closed by a flat face at y 0.
MeshData Hemisphere(MeshDetail d) {
  std::vector<ProfilePoint> strip;
  AppendArc(strip, 0.5f, 0, 0, 0, kPi / 2, std::max(2, d.rows / 2));
  MeshBuilder b;
  b.AddLathe(strip, d.segments);
  b.AddLathe({{0.5f, 0, 0, -1}, {0, 0, 0, -1}}, d.segments);
  return b.Build();
}

/// A coin with a rounded rim so that its edge catches the light.
MeshData Coin(MeshDetail d) {
  const float radius = 0.5f, halfHeight = 0.1f, bevel = 0.04f;
  const float inner = radius - bevel;
  std::vector<ProfilePoint> strip{{0, halfHeight, 0, 1}};
  AppendArc(strip, bevel, inner, halfHeight - bevel, 0, kPi / 2, 2);
  AppendArc(strip, bevel, inner, -halfHeight + bevel, kPi / 2, kPi, 2);
  strip.push_back({0, -halfHeight, 0, -1});
  MeshBuilder b;
  b.AddLathe(strip, d.segments);
  return b.Build();
}

/// A torus `size.x` by `size.y` across its outer edge in the xy plane, its tube round and
/// `size.z` thick however the ring is sized.
MeshData SizedTorus(Vec3 size, MeshDetail detail) {
  const float tube = size.z * 0.5f;
  const float a = std::max(0.0f, size.x * 0.5f - tube), c = std::max(0.0f, size.y * 0.5f - tube);
  const int around = std::max(8, detail.segments + 4), across = std::max(5, detail.rows - 2);
  MeshBuilder b;
  std::vector<std::uint32_t> ids;
  for (int i = 0; i <= around; ++i) {
    const float theta = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
    const Vec3 centre{a * std::cos(theta), c * std::sin(theta), 0};
    const Vec3 out = Vec3{c * std::cos(theta), a * std::sin(theta), 0}.Normalized();
    for (int j = 0; j <= across; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(across);
      const Vec3 n = out * std::cos(phi) + Vec3{0, 0, 1} * std::sin(phi);
      ids.push_back(b.AddVertex(centre + n * tube, n, {}));
    }
  }
  const int row = across + 1;
  const auto at = [&](int i, int j) { return ids[static_cast<std::size_t>(i * row + j)]; };
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < across; ++j) {
      b.AddTriangle(at(i, j), at(i + 1, j), at(i, j + 1));
      b.AddTriangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  return b.Build();
}

MeshData Torus(float major, float minor, MeshDetail d) {
  std::vector<ProfilePoint> strip;
  const int steps = std::max(6, d.rows);
  for (int i = 0; i <= steps; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / steps;
    const float c = std::cos(t), s = std::sin(t);
    strip.push_back({major + minor * c, minor * s, c, s});
  }
  MeshBuilder b;
  b.AddLathe(strip, d.segments);
  return b.Build();
}

/// A straight prism over a closed outline in the xz plane, flat faces, between -h and +h.
/// A flat face: with `lean`, triangles between its corners (a face of four corners two of
/// them) instead of a fan round its middle.
void AddFace(MeshBuilder& b, const std::vector<Vec3>& points, Vec3 normal, bool lean) {
  if (!lean) b.AddFlatPolygon(points, normal);
  else if (points.size() == 4) b.AddFlatQuad({points[0], points[1], points[2], points[3]}, normal);
  else b.AddFlatPolygonByEars(points, normal);
}

MeshData Prism(const std::vector<Vec2>& outline, float h, bool lean) {
  MeshBuilder b;
  std::vector<Vec3> top, bottom;
  for (const Vec2& p : outline) {
    top.push_back({p.x, h, p.y});
    bottom.push_back({p.x, -h, p.y});
  }
  AddFace(b, top, Vec3::Up(), lean);
  AddFace(b, bottom, -Vec3::Up(), lean);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    const Vec2 edge = q - p;
    // The outline runs either way round; the builder orients each face by this normal,
    // which points away from the centre.
    Vec3 n = Vec3{edge.y, 0, -edge.x}.Normalized();
    const Vec2 mid = (p + q) * 0.5f;
    if (n.x * mid.x + n.z * mid.y < 0) n = -n;
    AddFace(b, {{p.x, h, p.y}, {q.x, h, q.y}, {q.x, -h, q.y}, {p.x, -h, p.y}}, n, lean);
  }
  return b.Build();
}

MeshData Star(bool lean) { return Prism(StarOutline(), kStarMeshThickness / 2, lean); }

MeshData Cube(bool lean) {
  return Prism({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 0.5f, lean);
}

MeshData Pyramid(bool lean) {
  MeshBuilder b;
  const Vec3 apex{0, 0.5f, 0};
  const std::array<Vec3, 4> base{{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f},
                                  {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}};
  AddFace(b, {base.begin(), base.end()}, -Vec3::Up(), lean);
  for (std::size_t i = 0; i < base.size(); ++i) {
    const Vec3 p = base[i], q = base[(i + 1) % base.size()];
    Vec3 n = Cross(q - p, apex - p).Normalized();
    if (Dot(n, (p + q) * 0.5f) < 0) n = -n;
    AddFace(b, {p, q, apex}, n, lean);
  }
  return b.Build();
}

/// A faceted gem: an icosahedron split once, each face flat.
MeshData Icosphere(bool lean) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2;
  std::vector<Vec3> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                      {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  MeshBuilder b;
  auto onSphere = [](Vec3 p) { return p.Normalized() * 0.5f; };
  for (const auto& f : faces) {
    const Vec3 a = onSphere(v[f[0]]), bb = onSphere(v[f[1]]), c = onSphere(v[f[2]]);
    const Vec3 ab = onSphere((a + bb) * 0.5f), bc = onSphere((bb + c) * 0.5f),
               ca = onSphere((c + a) * 0.5f);
    const Vec3 tris[4][3] = {{a, ab, ca}, {ab, bb, bc}, {ca, bc, c}, {ab, bc, ca}};
    for (const auto& tri : tris) {
      AddFace(b, {tri[0], tri[1], tri[2]}, (tri[0] + tri[1] + tri[2]).Normalized(), lean);
    }
  }
  return b.Build();
}

MeshData Plane() {
  MeshBuilder b;
  const std::uint32_t a = b.AddVertex({-5, 0, -5}, Vec3::Up(), {0, 0});
  const std::uint32_t c = b.AddVertex({5, 0, -5}, Vec3::Up(), {1, 0});
  const std::uint32_t d = b.AddVertex({5, 0, 5}, Vec3::Up(), {1, 1});
  const std::uint32_t e = b.AddVertex({-5, 0, 5}, Vec3::Up(), {0, 1});
  b.AddTriangle(a, c, d);
  b.AddTriangle(a, d, e);
  return b.Build();
}

MeshData Quad() {
  MeshBuilder b;
  const Vec3 n{0, 0, -1};
  const std::uint32_t a = b.AddVertex({-0.5f, -0.5f, 0}, n, {0, 0});
  const std::uint32_t c = b.AddVertex({0.5f, -0.5f, 0}, n, {1, 0});
  const std::uint32_t d = b.AddVertex({0.5f, 0.5f, 0}, n, {1, 1});
  const std::uint32_t e = b.AddVertex({-0.5f, 0.5f, 0}, n, {0, 1});
  b.AddTriangle(a, c, d);
  b.AddTriangle(a, d, e);
  return b.Build();
}

}  // namespace

std::optional<MeshData> MakeBuiltinMesh(std::string_view id, MeshDetail detail) {
  detail.segments = std::clamp(detail.segments, 3, 256);
  detail.rows = std::clamp(detail.rows, 2, 256);
  if (const std::optional<Vec3> size = SizedTorusSize(id)) return SizedTorus(*size, detail);
  if (id == "sphere") return Sphere(detail);
  if (id == "cube") return Cube(detail.lean);
  if (id == "capsule") return Capsule(detail);
  if (id == "coin") return Coin(detail);
  if (id == "donut" || id == "torus") return Torus(0.32f, 0.18f, detail);
  if (id == "ring") return Torus(0.4f, 0.1f, detail);
  if (id == "star") return Star(detail.lean);
  if (id == "icosphere") return Icosphere(detail.lean);
  if (id == "cylinder") return Cylinder(0.5f, 1.0f, detail.segments);
  if (id == "pyramid") return Pyramid(detail.lean);
  if (id == "cone") return Cone(detail.segments);
  if (id == "hemisphere") return Hemisphere(detail);
  if (id == "disc") return Cylinder(0.5f, 0.5f, detail.segments);
  if (id == "softdisc") return SoftDisc();
  if (id == "softring") return SoftRing();
  if (id == "plane") return Plane();
  if (id == "quad") return Quad();
  return std::nullopt;
}

std::vector<Vec2> StarOutline() {
  std::vector<Vec2> outline;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? 0.5f : 0.22f;
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

const std::vector<std::string>& BuiltinMeshIds() {
  static const std::vector<std::string> ids{"sphere", "cube",      "capsule",  "coin",
                                            "donut",  "torus",     "ring",     "star",
                                            "icosphere", "cylinder", "pyramid", "plane",
                                            "quad",   "cone",      "disc",     "hemisphere",
                                            "softdisc", "softring"};
  return ids;
}

}  // namespace mb
