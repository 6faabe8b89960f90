#include "engine/core/PartMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mb {
namespace {

constexpr std::string_view kSizedTorusPrefix = "torus:";

float Size(float s) { return std::max(std::fabs(s), 1e-4f); }

/// Turns the built-in star (flat on y, points towards +z) into the part's xy plane, points
/// up y, thickness along z.
Quat StarLay() { return Quat::Euler(-90, 0, 0); }

}  // namespace

PartMesh PartMeshOf(const std::string& primitive, Vec3 rotationDeg, Vec3 scale) {
  const Quat rotation = Quat::Euler(rotationDeg);
  if (primitive == "torus") {
    return {SizedTorusMeshId({Size(scale.x), Size(scale.y), Size(scale.z)}), rotation, Vec3::One()};
  }
  if (primitive == "star") {
    // The lay swaps the mesh's y and z, so the part's z (thickness) scales the mesh's y.
    return {primitive, rotation * StarLay(), {scale.x, scale.z / kStarMeshThickness, scale.y}};
  }
  return {primitive, rotation, scale};
}

std::string SizedTorusMeshId(Vec3 size) {
  char text[96];
  std::snprintf(text, sizeof text, "%.5g,%.5g,%.5g", size.x, size.y, size.z);
  return std::string(kSizedTorusPrefix) + text;
}

std::optional<Vec3> SizedTorusSize(std::string_view meshId) {
  if (meshId.substr(0, kSizedTorusPrefix.size()) != kSizedTorusPrefix) return std::nullopt;
  const std::string text(meshId.substr(kSizedTorusPrefix.size()));
  float v[3];
  const char* at = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    v[i] = std::strtof(at, &end);
    const char expected = i < 2 ? ',' : '\0';
    if (end == at || *end != expected || !(v[i] > 0) || !std::isfinite(v[i])) return std::nullopt;
    at = end + (i < 2 ? 1 : 0);
  }
  return Vec3{v[0], v[1], v[2]};
}

}  // namespace mb
