#pragma once
// A crowd of stars drawn as flat squares facing the eye (rectangles as long and as wide as
// the star reaches across the view), each shaded as the star it stands for: the fragment
// shader follows the pixel's ray into the star's own space, finds the face of the star's
// prism it meets first, lights that face as the star mesh is lit and writes its depth. Two
// triangles a star instead of the mesh's thirty-six: a software renderer (Mesa's llvmpipe)
// sets up every triangle on the thread that draws, and at a thousand beads that setup, not
// the shading, held the frame back. Only for crowds (see kCrowdInstances) of the "star"
// mesh; a hundred beads keep their mesh. The written depth turns off llvmpipe's early depth
// test (its fragment code tests late whenever a shader writes depth, whatever depth layout
// the shader declares), so the squares' pixels are kept few and cheap instead.

#include <vector>

#include "engine/render/CornerStream.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace mb {

struct LightSettings;

/// One corner of a star's square as the GPU reads it.
struct StarCorner {
  float centre[4];    ///< world centre, then the radius of a ball holding the star
  float corner[2];    ///< -1 or 1 along the square's sides
  float normal[9];    ///< the copy's normal matrix (DrawInstance::normal)
  float color[4];
  float emission[4];  ///< rgb, then smoothness
};

/// Whether `batch` is a crowd of stars: an opaque crowd of the "star" mesh.
bool IsStarCrowd(const DrawBatch& batch);

/// The radius of a ball round the copy's origin holding the star mesh under `model`; 0 when
/// the model flattens it to nothing.
float StarBoundingRadius(const float model[16]);

/// Four corners (CornerStream::kCorners) per instance of `batch`, appended to `out`.
void AppendStarCorners(const RenderList& list, const DrawBatch& batch, std::vector<StarCorner>& out);

class StarCrowd {
 public:
  StarCrowd() = default;
  StarCrowd(const StarCrowd&) = delete;
  StarCrowd& operator=(const StarCrowd&) = delete;

  bool Init(std::string_view versionLine, std::string& error);
  /// Draws the stars of every star crowd of `list`, in one draw.
  void Draw(const RenderList& list, const LightSettings& light);

 private:
  ShaderProgram program_;
  std::vector<StarCorner> corners_;
  CornerStream stream_;
};

}  // namespace mb
