/*
 * Collects vertices and indices for one mesh, from single triangles up to polygons and surfaces of
 * revolution. The shape methods append their own vertices through AddVertex, remember the index
 * where theirs begin, and join them through AddTriangle. Because AddTriangle settles the winding
 * from the vertex normals, callers can pass corners in either direction but must give normals that
 * point outwards. Shapes added one after another share no vertices, which keeps the edges between
 * them sharp.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace mb {

std::uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv, Color color) {
  data_.vertices.push_back({position, normal.Normalized(), uv, color});
  return static_cast<std::uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const MeshVertex& va = data_.vertices[a];
  const MeshVertex& vb = data_.vertices[b];
  const MeshVertex& vc = data_.vertices[c];
  const Vec3 face = Cross(vb.position - va.position, vc.position - va.position);
  // The cross product's length is twice the area, so this drops triangles whose doubled area is
  // below 1e-7.
  if (face.SqrLength() < 1e-14f) return;
  const Vec3 normal = va.normal + vb.normal + vc.normal;
  // Swapping two corners reverses the winding when the face points against the summed normals.
  if (Dot(face, normal) < 0) std::swap(b, c);
  data_.indices.insert(data_.indices.end(), {a, b, c});
}

void MeshBuilder::AddFlatPolygon(const std::vector<Vec3>& points, Vec3 normal) {
  if (points.size() < 3) return;
  Vec3 centre;
  for (const Vec3& p : points) centre += p;
  centre = centre / static_cast<float>(points.size());
  const std::uint32_t middle = AddVertex(centre, normal, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(data_.vertices.size());
  for (const Vec3& p : points) AddVertex(p, normal, {p.x + 0.5f, p.z + 0.5f});
  const auto count = static_cast<std::uint32_t>(points.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    // The modulo joins the last corner to the first; a square gives five vertices and four
    // triangles.
    AddTriangle(middle, first + i, first + (i + 1) % count);
  }
}

void MeshBuilder::AddFlatPolygonByEars(const std::vector<Vec3>& points, Vec3 normal) {
  if (points.size() < 3) return;
  const auto first = static_cast<std::uint32_t>(data_.vertices.size());
  for (const Vec3& p : points) AddVertex(p, normal, {p.x + 0.5f, p.z + 0.5f});
  // Which way the corners run round the normal, so that "turns inwards" has a sign.
  Vec3 winding;
  // Summed round a closed outline, the cross products give twice its area along its normal,
  // wherever the origin lies, so notches do not upset the sign.
  for (std::size_t i = 0; i < points.size(); ++i) winding += Cross(points[i], points[(i + 1) % points.size()]);
  const float way = Dot(winding, normal) < 0 ? -1.0f : 1.0f;
  const auto turn = [&](std::size_t a, std::size_t b, std::size_t c) {
    // Positive when c lies on the inner side of the line from a to b, whichever way the outline
    // runs.
    return way * Dot(Cross(points[b] - points[a], points[c] - points[b]), normal);
  };
  std::vector<std::size_t> left(points.size());
  std::iota(left.begin(), left.end(), std::size_t{0});
  // Cut off one ear at a time: a corner that turns inwards and whose triangle holds no other
  // corner still left.
  while (left.size() > 3) {
    // Corner 0 is cut when no corner qualifies, so every round removes one and the loop ends: ten
    // corners take seven rounds and the last triangle, eight in all.
    std::size_t ear = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::size_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      if (turn(a, b, c) <= 0) continue;
      const bool empty = std::none_of(left.begin(), left.end(), [&](std::size_t p) {
        // A corner on the triangle's border counts as inside it.
        return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
      });
      if (empty) {
        ear = i;
        break;
      }
    }
    const std::size_t a = left[(ear + left.size() - 1) % left.size()], c = left[(ear + 1) % left.size()];
    AddTriangle(first + static_cast<std::uint32_t>(a), first + static_cast<std::uint32_t>(left[ear]),
                first + static_cast<std::uint32_t>(c));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  AddTriangle(first + static_cast<std::uint32_t>(left[0]), first + static_cast<std::uint32_t>(left[1]),
              first + static_cast<std::uint32_t>(left[2]));
}

void MeshBuilder::AddFlatQuad(const std::array<Vec3, 4>& corners, Vec3 normal) {
  const auto first = static_cast<std::uint32_t>(data_.vertices.size());
  for (const Vec3& p : corners) AddVertex(p, normal, {p.x + 0.5f, p.z + 0.5f});
  // Both triangles share the diagonal from corner 0 to corner 2, which is why the corners must
  // come in order round the face.
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void MeshBuilder::AddLathe(const std::vector<ProfilePoint>& strip, int segments) {
  if (strip.size() < 2 || segments < 3) return;
  // One vertex more than segments: the seam's position is stored twice, with u 0 and u 1, so the
  // texture does not run backwards across the last segment.
  const auto rowLength = static_cast<std::uint32_t>(segments + 1);
  const std::uint32_t first = static_cast<std::uint32_t>(data_.vertices.size());
  for (std::size_t row = 0; row < strip.size(); ++row) {
    const ProfilePoint& p = strip[row];
    // The check for two points above keeps this divisor from being zero.
    const float v = static_cast<float>(row) / static_cast<float>(strip.size() - 1);
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = u * 2 * kPi;
      const float c = std::cos(angle), sn = std::sin(angle);
      AddVertex({p.r * c, p.y, p.r * sn}, {p.nr * c, p.ny, p.nr * sn}, {u, v});
    }
  }
  for (std::uint32_t row = 0; row + 1 < strip.size(); ++row) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // a and b are neighbours in one row, c and d the same pair in the next. With 12 segments a
      // row has 13 vertices, so from first 0, row 1 and s 2 give 15, 16, 28 and 29.
      const std::uint32_t a = first + row * rowLength + s;
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + rowLength;
      const std::uint32_t d = c + 1;
      // Where a row has radius 0 two of the four corners coincide, and AddTriangle drops the
      // triangle that has both.
      AddTriangle(a, c, b);
      AddTriangle(b, c, d);
    }
  }
}

}  // namespace mb
