#include "engine/render/SphereCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/GlApi.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneShaders.h"

namespace mb {
namespace {

constexpr float kSphereMeshRadius = 0.5f;  ///< the built-in sphere's, in its own space
constexpr float kUniformScale = 0.01f;     ///< axes' lengths may differ by this share

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

float ColumnLength(const float m[16], int col) {
  return std::sqrt(m[col * 4] * m[col * 4] + m[col * 4 + 1] * m[col * 4 + 1] + m[col * 4 + 2] * m[col * 4 + 2]);
}

bool ScaledAlike(const float m[16]) {
  const float x = ColumnLength(m, 0), y = ColumnLength(m, 1), z = ColumnLength(m, 2);
  const float longest = std::max({x, y, z});
  return longest > 0 && std::min({x, y, z}) >= longest * (1 - kUniformScale);
}

void Attribute(unsigned location, int size, std::size_t offset) {
  gl::EnableVertexAttribArray(location);
  gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(SphereCorner)),
                          Offset(offset));
}

}  // namespace

bool IsSphereCrowd(const DrawBatch& batch) {
  return !batch.transparent && batch.count >= kCrowdInstances && batch.mesh == "sphere";
}

bool DrawnAsBall(const DrawInstance& instance) { return ScaledAlike(instance.model); }

void AppendSphereCorners(const RenderList& list, const DrawBatch& batch, std::vector<SphereCorner>& out) {
  static const float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
    const DrawInstance& d = list.instances[i];
    if (!DrawnAsBall(d)) continue;
    const float* m = d.model;
    const float radius = kSphereMeshRadius * std::max({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)});
    for (const auto& c : kCorners) {
      out.push_back({{m[12], m[13], m[14], radius},
                     {c[0], c[1]},
                     {d.color[0], d.color[1], d.color[2], d.color[3]},
                     {d.emission[0], d.emission[1], d.emission[2], d.smoothness}});
    }
  }
}

SphereCrowd::~SphereCrowd() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (buffer_) gl::DeleteBuffers(1, &buffer_);
}

bool SphereCrowd::Init(std::string_view versionLine, std::string& error) {
  if (!program_.Build(versionLine, shaders::kSphereVertex, shaders::kSphereFragment, error)) return false;
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &buffer_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  Attribute(0, 4, offsetof(SphereCorner, sphere));
  Attribute(1, 2, offsetof(SphereCorner, corner));
  Attribute(2, 4, offsetof(SphereCorner, color));
  Attribute(3, 4, offsetof(SphereCorner, emission));
  gl::BindVertexArray(0);
  return true;
}

void SphereCrowd::Draw(const RenderList& list, const LightSettings& light) {
  corners_.clear();
  for (const DrawBatch& batch : list.batches) {
    if (IsSphereCrowd(batch)) AppendSphereCorners(list, batch, corners_);
  }
  if (corners_.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, corners_.data(), corners_.size() * sizeof(SphereCorner), capacity_);
  program_.Use();
  program_.Set("uView", list.camera.view);
  program_.Set("uProjection", list.camera.projection);
  // An orthographic camera's rays run parallel along the view axis.
  program_.Set("uOrthographic", list.camera.projection.At(3, 3) == 1.0f ? 1.0f : 0.0f);
  const Vec3 d = light.direction.Normalized();
  program_.Set("uLightDirection", d.x, d.y, d.z);
  program_.Set("uLightColor", light.color.r, light.color.g, light.color.b);
  program_.Set("uSkyColor", light.sky.r, light.sky.g, light.sky.b);
  program_.Set("uGroundColor", light.ground.r, light.ground.g, light.ground.b);
  gl::Disable(GL_CULL_FACE);  // the squares face the eye whichever way they wind
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
  gl::Enable(GL_CULL_FACE);
  gl::BindVertexArray(0);
}

}  // namespace mb
