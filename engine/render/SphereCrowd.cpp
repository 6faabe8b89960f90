/*
 * Gathers the evenly scaled copies of all sphere crowds into one vertex array and draws them
 * together. Draw picks batches with IsSphereCrowd, and AppendSphereCorners turns each copy that
 * DrawnAsBall accepts into corners; a copy it skips gets nothing here. Init has to succeed before
 * Draw, as it builds the program and the vertex layout.
 */
#include "engine/render/SphereCrowd.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GpuMesh.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneShaders.h"

namespace mb {
namespace {

constexpr float kSphereMeshRadius = 0.5f;  ///< the built-in sphere's, in its own space
// With longest axis 1, a shortest of 0.995 passes (at least 0.99) and 0.98 does not.
constexpr float kUniformScale = 0.01f;     ///< axes' lengths may differ by this share

float ColumnLength(const float m[16], int col) {
  // Columns lie four floats apart; the fourth float is no part of the axis.
  return std::sqrt(m[col * 4] * m[col * 4] + m[col * 4 + 1] * m[col * 4 + 1] + m[col * 4 + 2] * m[col * 4 + 2]);
}

bool ScaledAlike(const float m[16]) {
  const float x = ColumnLength(m, 0), y = ColumnLength(m, 1), z = ColumnLength(m, 2);
  const float longest = std::max({x, y, z});
  // A copy scaled to nothing is refused, though its axes are equal.
  return longest > 0 && std::min({x, y, z}) >= longest * (1 - kUniformScale);
}

}  // namespace

bool IsSphereCrowd(const DrawBatch& batch) {
  return !batch.transparent && batch.count >= kCrowdInstances && batch.mesh == "sphere";
}

bool DrawnAsBall(const DrawInstance& instance) { return ScaledAlike(instance.model); }

void AppendSphereCorners(const RenderList& list, const DrawBatch& batch, std::vector<SphereCorner>& out) {
  for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
    const DrawInstance& d = list.instances[i];
    if (!DrawnAsBall(d)) continue;
    const float* m = d.model;
    // The longest axis counts: a scale of 2 gives radius 0.5 * 2 = 1.
    const float radius = kSphereMeshRadius * std::max({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)});
    for (const auto& c : CornerStream::kCorners) {
      out.push_back({{m[12], m[13], m[14], radius},
                     {c[0], c[1]},
                     {d.color[0], d.color[1], d.color[2], d.color[3]},
                     {d.emission[0], d.emission[1], d.emission[2], d.smoothness}});
    }
  }
}

bool SphereCrowd::Init(std::string_view versionLine, std::string& error) {
  if (!program_.Build(versionLine, shaders::kSphereVertex, shaders::kSphereFragment, error)) return false;
  // Floats per attribute in SphereCorner's member order; a change to that struct has to be
  // repeated here.
  stream_.Init({4, 2, 4, 4}, sizeof(SphereCorner));
  return true;
}

void SphereCrowd::Draw(const RenderList& list, const LightSettings& light) {
  corners_.clear();
  for (const DrawBatch& batch : list.batches) {
    if (IsSphereCrowd(batch)) AppendSphereCorners(list, batch, corners_);
  }
  if (corners_.empty()) return;
  program_.Use();
  program_.Set("uView", list.camera.view);
  program_.Set("uProjection", list.camera.projection);
  // An orthographic camera's rays run parallel along the view axis.
  program_.Set("uOrthographic", list.camera.projection.At(3, 3) == 1.0f ? 1.0f : 0.0f);
  // Has to follow Use, since uniforms go to the current program.
  SetLightUniforms(program_, light);
  stream_.Draw(corners_.data(), corners_.size());
}

}  // namespace mb
