#include "engine/render/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GpuMesh.h"

namespace mb {
namespace {

struct Caster {
  WorldBox box;
  float halfSize;  ///< the longest half side of the object's own box, as scaled
};

/// Half the longest side of `box` under `m`'s scale, whatever its rotation: a bead's
/// radius even while it tumbles.
float ScaledHalfSize(const MeshBox& box, const float m[16]) {
  const Vec3 e = (box.max - box.min) * 0.5f;
  const float half[3] = {e.x, e.y, e.z};
  float longest = 0;
  for (int col = 0; col < 3; ++col) {
    const Vec3 axis{m[col * 4], m[col * 4 + 1], m[col * 4 + 2]};
    longest = std::max(longest, axis.Length() * half[col]);
  }
  return longest;
}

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
  std::vector<WorldBox> receivers;
  std::vector<Caster> casters;
  for (const DrawBatch& batch : list.batches) {
    if (batch.transparent) continue;
    const MeshBox* box = meshes.GetBox(batch.mesh);
    if (!box) continue;
    for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
      const float* model = list.instances[i].model;
      const WorldBox world = TransformBox(*box, model);
      const float halfSize = ScaledHalfSize(*box, model);
      if (halfSize * 2 <= settings.casterMaxSize) casters.push_back({world, halfSize});
      else receivers.push_back(world);
    }
  }
  const float fade = std::max(settings.fadeHeight, 1e-3f);
  // In a crowd, a caster more than its own size above the surface has beads under it that
  // hide its disc: only the bottom layer's discs are drawn, a third of the blended pixels.
  const bool crowd = casters.size() >= kCrowdInstances;
  for (const Caster& caster : casters) {
    const WorldBox& c = caster.box;
    const Vec3 centre = (c.min + c.max) * 0.5f;
    float top = 0;
    if (!SurfaceBelow(receivers, centre, top)) continue;
    const float height = std::max(c.min.y - top, 0.0f);
    if (crowd && height > caster.halfSize * 2) continue;
    const float closeness = 1 - std::min(height / fade, 1.0f);
    if (closeness <= 0) continue;
    BlobShadow blob;
    blob.centre = {centre.x, top + settings.lift, centre.z};
    blob.radius = caster.halfSize * settings.spread * (1 + (1 - closeness) * 0.6f);
    blob.alpha = std::clamp(settings.strength, 0.0f, 1.0f) * closeness * closeness;
    blobs.push_back(blob);
  }
  return blobs;
}

}  // namespace mb
