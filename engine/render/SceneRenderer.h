#pragma once
// Draws a RenderList: a shadow map from the directional light, then the lit opaque batches,
// then the transparent ones blended without writing depth.

#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShaderProgram.h"

namespace mb {

/// The scene's light: one directional light over a sky / ground ambient.
struct LightSettings {
  Vec3 direction = Vec3{0.3f, -1.0f, 0.55f}.Normalized();  ///< where the light travels
  Color color{0.58f, 0.56f, 0.52f, 1};      ///< direct light added at full facing
  Color sky{0.62f, 0.63f, 0.68f, 1};         ///< ambient on faces turned up
  Color ground{0.36f, 0.34f, 0.34f, 1};      ///< ambient on faces turned down
  float shadowStrength = 0.75f;              ///< 0 no shadows .. 1 direct light fully blocked
  int shadowMapSize = 1024;                  ///< texels per side; 0 turns shadows off
};

class SceneRenderer {
 public:
  explicit SceneRenderer(MeshDetail detail = {}) : meshes_(detail) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool Init(std::string_view versionLine, std::string& error);
  LightSettings& GetLight() { return light_; }

  /// Clears `framebuffer` to the camera's background and draws the list into it.
  void Draw(const RenderList& list, int width, int height, unsigned framebuffer = 0);

 private:
  void Upload(const RenderList& list);
  Mat4 LightViewProjection(const Bounds& bounds) const;
  void EnsureShadowMap();
  void DrawShadowPass(const Mat4& lightViewProjection);
  void DrawLitPass(const RenderList& list, const Mat4& lightViewProjection);

  LightSettings light_;
  MeshCache meshes_;
  ShaderProgram lit_;
  ShaderProgram depth_;
  std::unique_ptr<GpuGeometry> geometry_;
  std::vector<WorldVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<PackedRange> ranges_;
  unsigned shadowFramebuffer_ = 0;
  unsigned shadowTexture_ = 0;
  int shadowSize_ = 0;
};

}  // namespace mb
