#include "engine/render/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GpuMesh.h"

namespace mb {
namespace {

struct Caster {
  WorldBox box;
};

bool Above(const WorldBox& receiver, Vec3 point) {
  return point.x >= receiver.min.x && point.x <= receiver.max.x && point.z >= receiver.min.z &&
         point.z <= receiver.max.z && receiver.max.y <= point.y;
}

/// The highest receiver top under `point`, if any.
bool SurfaceBelow(const std::vector<WorldBox>& receivers, Vec3 point, float& top) {
  bool found = false;
  for (const WorldBox& r : receivers) {
    if (Above(r, point) && (!found || r.max.y > top)) {
      top = r.max.y;
      found = true;
    }
  }
  return found;
}

}  // namespace

WorldBox TransformBox(const MeshBox& box, const float m[16]) {
  const Vec3 c = (box.min + box.max) * 0.5f, e = (box.max - box.min) * 0.5f;
  Vec3 centre{m[12], m[13], m[14]}, extent;
  const float local[3] = {c.x, c.y, c.z}, half[3] = {e.x, e.y, e.z};
  for (int col = 0; col < 3; ++col) {
    const Vec3 axis{m[col * 4], m[col * 4 + 1], m[col * 4 + 2]};
    centre += axis * local[col];
    extent += Vec3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)} * half[col];
  }
  return {centre - extent, centre + extent};
}

std::vector<BlobShadow> FindBlobShadows(const RenderList& list, MeshCache& meshes,
                                        const BlobShadowSettings& settings) {
  std::vector<BlobShadow> blobs;
  if (!settings.enabled || settings.strength <= 0) return blobs;
  std::vector<WorldBox> receivers, casters;
  for (const DrawBatch& batch : list.batches) {
    if (batch.transparent) continue;
    const MeshBox* box = meshes.GetBox(batch.mesh);
    if (!box) continue;
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
      const WorldBox world = TransformBox(*box, list.instances[i].model);
      const Vec3 size = world.max - world.min;
      const bool small = std::max({size.x, size.y, size.z}) <= settings.casterMaxSize;
      (small ? casters : receivers).push_back(world);
    }
  }
  const float fade = std::max(settings.fadeHeight, 1e-3f);
  for (const WorldBox& c : casters) {
    const Vec3 centre = (c.min + c.max) * 0.5f;
    float top = 0;
    if (!SurfaceBelow(receivers, centre, top)) continue;
    const float height = std::max(c.min.y - top, 0.0f);
    const float closeness = 1 - std::min(height / fade, 1.0f);
    if (closeness <= 0) continue;
    const float halfWidth = std::max(c.max.x - c.min.x, c.max.z - c.min.z) * 0.5f;
    BlobShadow blob;
    blob.centre = {centre.x, top + settings.lift, centre.z};
    blob.radius = halfWidth * settings.spread * (1 + (1 - closeness) * 0.6f);
    blob.alpha = std::clamp(settings.strength, 0.0f, 1.0f) * closeness * closeness;
    blobs.push_back(blob);
  }
  return blobs;
}

}  // namespace mb
