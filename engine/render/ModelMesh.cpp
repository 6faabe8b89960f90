#include "engine/render/ModelMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace mb {
namespace {

float SafeScale(float s) {
  const float magnitude = std::max(std::fabs(s), 1e-4f);
  return s < 0 ? -magnitude : magnitude;
}

MeshDetail DetailFor(const ModelPartData& part, MeshDetail detail) {
  const float size = std::max({std::fabs(part.scale.x), std::fabs(part.scale.y),
                               std::fabs(part.scale.z)});
  if (size >= 0.34f) return detail;
  MeshDetail small = detail;
  small.segments = std::max(6, detail.segments * 2 / 3);
  small.rows = std::max(4, detail.rows * 2 / 3);
  return small;
}

/// A torus in the part's own (unscaled) space: its centre line an ellipse of diameters
/// scale.x and scale.y in the xy plane, its tube round, scale.z across, so thin rings stay
/// round however the ring is sized.
void AddTorus(MeshBuilder& b, const ModelPartData& part, MeshDetail detail) {
  const float a = std::fabs(part.scale.x) * 0.5f, c = std::fabs(part.scale.y) * 0.5f;
  const float tube = std::fabs(part.scale.z) * 0.5f;
  const int around = std::max(8, detail.segments + 4), across = std::max(5, detail.rows - 2);
  const Quat rotation = Quat::Euler(part.rotationDeg);
  std::vector<std::uint32_t> ids;
  for (int i = 0; i <= around; ++i) {
    const float theta = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
    const Vec3 centre{a * std::cos(theta), c * std::sin(theta), 0};
    const Vec3 out = Vec3{c * std::cos(theta), a * std::sin(theta), 0}.Normalized();
    for (int j = 0; j <= across; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(across);
      const Vec3 n = out * std::cos(phi) + Vec3{0, 0, 1} * std::sin(phi);
      ids.push_back(b.AddVertex(part.position + rotation * (centre + n * tube), rotation * n, {},
                                part.color));
    }
  }
  const int row = across + 1;
  for (int i = 0; i < around; ++i) {
    for (int j = 0; j < across; ++j) {
      const auto at = [&](int ii, int jj) { return ids[static_cast<std::size_t>(ii * row + jj)]; };
      b.AddTriangle(at(i, j), at(i + 1, j), at(i, j + 1));
      b.AddTriangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}

void AddPrimitive(MeshBuilder& b, const MeshData& mesh, const ModelPartData& part) {
  const Quat rotation = Quat::Euler(part.rotationDeg);
  const Vec3 s{SafeScale(part.scale.x), SafeScale(part.scale.y), SafeScale(part.scale.z)};
  const auto first = static_cast<std::uint32_t>(b.GetVertexCount());
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p{v.position.x * s.x, v.position.y * s.y, v.position.z * s.z};
    // Normals go through the inverse transpose, which for a scale is dividing by it.
    const Vec3 n{v.normal.x / s.x, v.normal.y / s.y, v.normal.z / s.z};
    b.AddVertex(part.position + rotation * p, rotation * n, v.uv, part.color);
  }
  // AddTriangle orients each triangle by its normals, which also mends mirrored parts.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    b.AddTriangle(first + mesh.indices[i], first + mesh.indices[i + 1], first + mesh.indices[i + 2]);
  }
}

}  // namespace

MeshData BuildModelMesh(const std::vector<ModelPartData>& parts, MeshDetail detail,
                        std::vector<std::string>* unknown) {
  MeshBuilder b;
  for (const ModelPartData& part : parts) {
    const MeshDetail partDetail = DetailFor(part, detail);
    if (part.primitive == "torus") {
      AddTorus(b, part, partDetail);
      continue;
    }
    const auto mesh = MakeBuiltinMesh(part.primitive, partDetail);
    if (!mesh) {
      if (unknown) unknown->push_back(part.primitive);
      continue;
    }
    AddPrimitive(b, *mesh, part);
  }
  return b.Build();
}

}  // namespace mb
