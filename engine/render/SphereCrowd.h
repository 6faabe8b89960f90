#pragma once
// A crowd of spheres drawn as flat squares facing the eye, each shaded as the ball it stands
// for: the fragment shader finds the ball's point under the pixel, lights it as the lit
// program lights a mesh (highlight, rim and all) and writes that point's depth, so beads that
// touch cut each other as balls do. Two triangles a bead instead of a mesh's sixty-odd:
// a software renderer (Mesa's llvmpipe) pays per triangle and per instance far more than per
// pixel, and at a thousand beads a bead is a dozen pixels wide. Only for crowds (see
// kCrowdInstances) of the "sphere" mesh under uniform scale; a hundred beads keep their mesh.

#include <vector>

#include "engine/render/CornerStream.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace mb {

struct LightSettings;

/// One corner of a bead's square as the GPU reads it.
struct SphereCorner {
  float sphere[4];    ///< world centre, radius
  float corner[2];    ///< -1 or 1 along the square's sides
  float color[4];
  float emission[4];  ///< rgb, then smoothness
};

/// Whether `batch` is a crowd of spheres: an opaque crowd of the "sphere" mesh.
bool IsSphereCrowd(const DrawBatch& batch);
/// Whether a copy in a sphere crowd is drawn as a ball: scaled alike on its three axes (a
/// bead squashed for a moment is drawn with its mesh).
bool DrawnAsBall(const DrawInstance& instance);

/// Four corners (CornerStream::kCorners) per instance of `batch` drawn as a ball, appended to `out`.
void AppendSphereCorners(const RenderList& list, const DrawBatch& batch, std::vector<SphereCorner>& out);

class SphereCrowd {
 public:
  SphereCrowd() = default;
  SphereCrowd(const SphereCrowd&) = delete;
  SphereCrowd& operator=(const SphereCrowd&) = delete;

  bool Init(std::string_view versionLine, std::string& error);
  /// Draws the balls of every sphere crowd of `list`, in one draw.
  void Draw(const RenderList& list, const LightSettings& light);

 private:
  ShaderProgram program_;
  std::vector<SphereCorner> corners_;
  CornerStream stream_;
};

}  // namespace mb
