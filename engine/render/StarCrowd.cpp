#include "engine/render/StarCrowd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/PartMesh.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneShaders.h"

namespace mb {
namespace {

float ColumnDot(const float m[16], int a, int b) {
  return m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
}

/// The star mesh's farthest point from its middle: a point's corner on a cap.
float LocalRadius() {
  float longest = 0;
  for (const Vec2& p : StarOutline()) longest = std::max(longest, p.Length());
  const float h = kStarMeshThickness / 2;
  return std::sqrt(longest * longest + h * h);
}

}  // namespace

bool IsStarCrowd(const DrawBatch& batch) {
  return !batch.transparent && batch.count >= kCrowdInstances && batch.mesh == "star";
}

float StarBoundingRadius(const float model[16]) {
  // The model stretches no direction more than the root of its Gram matrix's largest
  // eigenvalue, which no row sum of that matrix's magnitudes falls below (exact for a turn
  // and a scale, whose columns stand square).
  float largest = 0;
  for (int a = 0; a < 3; ++a) {
    float row = 0;
    for (int b = 0; b < 3; ++b) row += std::fabs(ColumnDot(model, a, b));
    largest = std::max(largest, row);
  }
  // A hair more, so that rounding never cuts a point off.
  static const float kLocal = LocalRadius() * 1.01f;
  return std::isfinite(largest) ? kLocal * std::sqrt(largest) : 0.0f;
}

void AppendStarCorners(const RenderList& list, const DrawBatch& batch, std::vector<StarCorner>& out) {
  for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
    const DrawInstance& d = list.instances[i];
    const float radius = StarBoundingRadius(d.model);
    if (!(radius > 0) || !std::all_of(d.normal, d.normal + 9, [](float v) { return std::isfinite(v); })) continue;
    StarCorner c{{d.model[12], d.model[13], d.model[14], radius},
                 {0, 0},
                 {},
                 {d.color[0], d.color[1], d.color[2], d.color[3]},
                 {d.emission[0], d.emission[1], d.emission[2], d.smoothness}};
    std::copy(d.normal, d.normal + 9, c.normal);
    for (const auto& corner : CornerStream::kCorners) {
      c.corner[0] = corner[0];
      c.corner[1] = corner[1];
      out.push_back(c);
    }
  }
}

bool StarCrowd::Init(std::string_view versionLine, std::string& error) {
  if (!program_.Build(versionLine, shaders::kStarVertex, shaders::kStarFragment, error)) return false;
  stream_.Init({4, 2, 3, 3, 3, 4, 4}, sizeof(StarCorner));
  program_.Use();
  const std::vector<Vec2> outline = StarOutline();
  program_.Set("uHalfThickness", kStarMeshThickness / 2);
  // The outline's first corner is the tip on +y, its second the notch after it (mirrored onto
  // +x, where the shader folds every point).
  const Vec2 tip = outline[0], notch{std::fabs(outline[1].x), outline[1].y};
  program_.Set("uTip", tip.Length());
  program_.Set("uNotch", notch.x, notch.y);
  program_.Set("uEdgeOutward", tip.y - notch.y, notch.x);
  return true;
}

void StarCrowd::Draw(const RenderList& list, const LightSettings& light) {
  corners_.clear();
  for (const DrawBatch& batch : list.batches) {
    if (IsStarCrowd(batch)) AppendStarCorners(list, batch, corners_);
  }
  if (corners_.empty()) return;
  program_.Use();
  const CameraView& camera = list.camera;
  program_.Set("uViewProjection", camera.projection * camera.view);
  const Vec3 eye = camera.position;
  program_.Set("uCameraPosition", eye.x, eye.y, eye.z);
  // The view's rows are the camera's axes in the world; it looks along its z.
  const Mat4& v = camera.view;
  program_.Set("uCameraForward", v.At(2, 0), v.At(2, 1), v.At(2, 2));
  program_.Set("uCameraUp", v.At(1, 0), v.At(1, 1), v.At(1, 2));
  // An orthographic camera's rays run parallel along the view axis.
  program_.Set("uOrthographic", camera.projection.At(3, 3) == 1.0f ? 1.0f : 0.0f);
  SetLightUniforms(program_, light);
  stream_.Draw(corners_.data(), corners_.size());
}

}  // namespace mb
