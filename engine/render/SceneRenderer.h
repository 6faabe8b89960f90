#pragma once
// Draws a RenderList: the lit opaque batches in one draw, the crowds (one instanced draw per
// mesh, spheres and stars as shaded squares: SphereCrowd.h, StarCrowd.h), the contact shadows
// under the small objects, then the transparent batches blended without writing depth.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlobShadows.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/InstancedMeshes.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SphereCrowd.h"
#include "engine/render/StarCrowd.h"

namespace mb {

/// The scene's light: one directional light over a sky / ground ambient.
struct LightSettings {
  Vec3 direction = Vec3{0.3f, -1.0f, 0.55f}.Normalized();  ///< where the light travels
  Color color{0.58f, 0.56f, 0.52f, 1};      ///< direct light added at full facing
  Color sky{0.62f, 0.63f, 0.68f, 1};         ///< ambient on faces turned up
  Color ground{0.36f, 0.34f, 0.34f, 1};      ///< ambient on faces turned down
  BlobShadowSettings contactShadows;         ///< the discs under small objects
};

/// Sets `program`'s light uniforms (uLightDirection, uLightColor, uSkyColor, uGroundColor).
void SetLightUniforms(const ShaderProgram& program, const LightSettings& light);

/// The discs' vertices as the GPU reads them: position, then the disc's local x and z in
/// -1..1 and its alpha.
struct BlobVertex {
  float position[3];
  float local[3];
};

/// Six vertices (two triangles) per disc, appended to `out`.
void AppendBlobQuads(const std::vector<BlobShadow>& blobs, std::vector<BlobVertex>& out);

class SceneRenderer {
 public:
  explicit SceneRenderer(MeshDetail detail = {}) : meshes_(detail) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool Init(std::string_view versionLine, std::string& error);
  LightSettings& GetLight() { return light_; }
  /// Whether crowds of one mesh are drawn instanced (on by default) or packed like the rest.
  void SetInstancing(bool on) { instancing_ = on; }
  MeshCache& GetMeshes() { return meshes_; }

  /// Clears `framebuffer` to the camera's background and draws the list into it.
  void Draw(const RenderList& list, int width, int height, unsigned framebuffer = 0);

 private:
  void Upload(const RenderList& list);
  void DrawLit(const RenderList& list, bool transparent);
  void DrawInstanced(const RenderList& list);
  /// A crowd of meshes in parts, each handed over to be shaded before the next is drawn.
  void DrawInParts(const DrawBatch& batch, const MeshData& mesh);
  /// A sphere crowd's beads that are not drawn as balls (squashed for a moment), runs of them
  /// in one instanced draw each.
  void DrawSquashedBeads(const RenderList& list, const DrawBatch& batch, const MeshData& mesh);
  void SetLight(const ShaderProgram& program, const RenderList& list) const;
  void DrawContactShadows(const RenderList& list);

  LightSettings light_;
  MeshCache meshes_;
  ShaderProgram lit_;
  ShaderProgram litInstanced_;
  std::unique_ptr<InstancedMeshes> instanced_;
  std::unique_ptr<SphereCrowd> spheres_;
  std::unique_ptr<StarCrowd> stars_;
  bool instancing_ = true;
  ShaderProgram blob_;
  std::unique_ptr<GpuGeometry> geometry_;
  std::vector<WorldVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<PackedRange> ranges_;
  std::vector<BlobVertex> blobVertices_;
  unsigned blobVao_ = 0, blobBuffer_ = 0;
  std::size_t blobCapacity_ = 0;
};

}  // namespace mb
