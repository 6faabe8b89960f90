#pragma once
// Contact shadows for small objects: a soft dark disc on the surface right below each bead,
// darker and tighter the closer the bead sits. Far cheaper on a software renderer than a
// shadow map (which costs a depth pass and several texture taps on every pixel), and it is
// the shading that makes a heap of beads read as resting on the board.
//
// Casters are the opaque objects no longer than `casterMaxSize` along any axis of their own
// (scaled, not rotated) box; every other opaque object receives, through the top face of
// its world bounding box.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderList.h"

namespace mb {

class MeshCache;

struct BlobShadowSettings {
  bool enabled = true;
  float strength = 0.6f;       ///< 0..1, darkening at the centre under a touching caster
  float casterMaxSize = 2.0f;  ///< world units: the longest side of a caster's own box
  float spread = 1.2f;         ///< disc radius over half the caster's longest side
  float fadeHeight = 2.5f;     ///< world units above the surface where the disc is gone
  float lift = 0.004f;         ///< world units the disc floats over its surface
};

struct BlobShadow {
  Vec3 centre;       ///< on the receiving surface, lifted
  float radius = 0;  ///< world units
  float alpha = 0;   ///< 0..1 at the centre
};

/// An axis-aligned box in world space.
struct WorldBox {
  Vec3 min, max;
};

/// The world box of `box` (in the mesh's space) under the column-major `model` matrix.
WorldBox TransformBox(const MeshBox& box, const float model[16]);

/// The discs to draw for `list`, one per caster that has a surface below it.
std::vector<BlobShadow> FindBlobShadows(const RenderList& list, MeshCache& meshes,
                                        const BlobShadowSettings& settings);

}  // namespace mb
