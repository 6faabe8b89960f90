/*
 * Builds one vertex-coloured mesh out of a model's parts. Each part's primitive is resolved to a
 * built-in mesh plus a pose, the mesh is generated at a detail chosen by the part's size, and its
 * vertices are scaled, rotated, moved and appended to one shared builder.
 */
#include "engine/render/ModelMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/PartMesh.h"
#include "engine/render/MeshBuilder.h"

namespace mb {
namespace {

// Keeps the sign, so mirroring survives, but holds the magnitude at 1e-4 or more because AddPart
// divides normals by it; 0 becomes 0.0001.
float SafeScale(float s) {
  const float magnitude = std::max(std::fabs(s), 1e-4f);
  return s < 0 ? -magnitude : magnitude;
}

MeshDetail DetailFor(const ModelPartData& part, MeshDetail detail) {
  const float size = std::max({std::fabs(part.scale.x), std::fabs(part.scale.y),
                               std::fabs(part.scale.z)});
  if (size >= 0.34f) return detail;
  MeshDetail small = detail;
  // Integer arithmetic: 24 segments become 16, while 8 would give 5 and is raised to 6.
  small.segments = std::max(6, detail.segments * 2 / 3);
  small.rows = std::max(4, detail.rows * 2 / 3);
  return small;
}

void AddPart(MeshBuilder& b, const MeshData& mesh, const ModelPartData& part, const PartMesh& pose) {
  const Vec3 s{SafeScale(pose.scale.x), SafeScale(pose.scale.y), SafeScale(pose.scale.z)};
  // A mesh's indices count from its own first vertex, so they are shifted by the vertices already
  // in the builder.
  const auto first = static_cast<std::uint32_t>(b.GetVertexCount());
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p{v.position.x * s.x, v.position.y * s.y, v.position.z * s.z};
    // Normals go through the inverse transpose, which for a scale is dividing by it.
    const Vec3 n{v.normal.x / s.x, v.normal.y / s.y, v.normal.z / s.z};
    b.AddVertex(part.position + pose.rotation * p, pose.rotation * n, v.uv, part.color);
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
    const PartMesh pose = PartMeshOf(part.primitive, part.rotationDeg, part.scale);
    const auto mesh = MakeBuiltinMesh(pose.mesh, DetailFor(part, detail));
    if (!mesh) {
      if (unknown) unknown->push_back(part.primitive);
      continue;
    }
    AddPart(b, *mesh, part, pose);
  }
  return b.Build();
}

}  // namespace mb
