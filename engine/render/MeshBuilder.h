#pragma once
// Helpers that build the built-in meshes: triangles oriented by their normals, flat
// polygons, and surfaces of revolution about the y axis.

#include <array>
#include <vector>

#include "engine/render/MeshData.h"

namespace mb {

/// A point of a lathe profile: radius from the axis, height, and the normal in the (r, y)
/// plane.
struct ProfilePoint {
  float r = 0, y = 0;
  float nr = 0, ny = 0;
};

class MeshBuilder {
 public:
  /// Appends a vertex and returns its index.
  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = {}, Color color = Color::White());
  std::size_t GetVertexCount() const { return data_.vertices.size(); }
  /// Adds triangle a, b, c, flipped if needed so it faces along its vertices' normals.
  /// Triangles of no area (at the poles of a lathe) are dropped.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// A convex (or star-shaped around its first point's centroid) polygon with one normal.
  void AddFlatPolygon(const std::vector<Vec3>& points, Vec3 normal);
  /// A flat polygon with one normal, convex or not (a star's face), as triangles between its
  /// own corners: two fewer than it has corners, no middle point. For crowds, where every
  /// triangle and vertex counts and a face's light need not bend towards its middle.
  void AddFlatPolygonByEars(const std::vector<Vec3>& points, Vec3 normal);
  /// Four corners in order round a flat convex face, as two triangles.
  void AddFlatQuad(const std::array<Vec3, 4>& corners, Vec3 normal);
  /// Sweeps each connected strip of profile points once around the y axis.
  void AddLathe(const std::vector<ProfilePoint>& strip, int segments);

  MeshData Build() { return std::move(data_); }

 private:
  MeshData data_;
};

}  // namespace mb
