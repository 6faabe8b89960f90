#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"
#include "engine/render/SceneShaders.h"

namespace mb {

SceneRenderer::~SceneRenderer() {
  if (shadowFramebuffer_) gl::DeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) gl::DeleteTextures(1, &shadowTexture_);
}

bool SceneRenderer::Init(std::string_view versionLine, std::string& error) {
  if (!lit_.Build(versionLine, shaders::kLitVertex, shaders::kLitFragment, error)) return false;
  if (!depth_.Build(versionLine, shaders::kDepthVertex, shaders::kDepthFragment, error)) {
    return false;
  }
  geometry_ = std::make_unique<GpuGeometry>();
  return true;
}

void SceneRenderer::Upload(const RenderList& list) {
  ranges_ = PackGeometry(list, meshes_, vertices_, indices_);
  geometry_->Upload(vertices_, indices_);
}

Mat4 SceneRenderer::LightViewProjection(const Bounds& bounds) const {
  const float radius = std::max(bounds.radius, 0.5f);
  const Vec3 dir = light_.direction.Normalized();
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  const Quat rotation = Quat::LookRotation(dir, up);
  const Vec3 eye = bounds.centre - dir * (radius * 2);
  return Mat4::Orthographic(radius, radius, radius * 0.5f, radius * 3.5f) *
         Mat4::View(eye, rotation);
}

void SceneRenderer::EnsureShadowMap() {
  if (shadowSize_ == light_.shadowMapSize && shadowTexture_) return;
  if (!shadowTexture_) gl::GenTextures(1, &shadowTexture_);
  if (!shadowFramebuffer_) gl::GenFramebuffers(1, &shadowFramebuffer_);
  shadowSize_ = light_.shadowMapSize;
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
}

void SceneRenderer::DrawShadowPass(const Mat4& lightViewProjection) {
  EnsureShadowMap();
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl::Viewport(0, 0, shadowSize_, shadowSize_);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 3.0f);
  depth_.Use();
  depth_.Set("uLightViewProjection", lightViewProjection);
  // Opaque batches come first and lie back to back in the index buffer: one draw.
  std::size_t opaqueIndices = 0;
  for (const PackedRange& r : ranges_) {
    if (!r.transparent) opaqueIndices = r.firstIndex + r.indexCount;
  }
  geometry_->Draw(0, opaqueIndices);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawLitPass(const RenderList& list, const Mat4& lightViewProjection) {
  const bool shadows = shadowSize_ > 0 && light_.shadowMapSize > 0;
  lit_.Use();
  lit_.Set("uViewProjection", list.camera.projection * list.camera.view);
  lit_.Set("uLightViewProjection", lightViewProjection);
  const Vec3 d = light_.direction.Normalized();
  lit_.Set("uLightDirection", d.x, d.y, d.z);
  lit_.Set("uLightColor", light_.color.r, light_.color.g, light_.color.b);
  lit_.Set("uSkyColor", light_.sky.r, light_.sky.g, light_.sky.b);
  lit_.Set("uGroundColor", light_.ground.r, light_.ground.g, light_.ground.b);
  const Vec3 eye = list.camera.position;
  lit_.Set("uCameraPosition", eye.x, eye.y, eye.z);
  lit_.Set("uShadowStrength", shadows ? light_.shadowStrength : 0.0f);
  lit_.Set("uShadowTexel", shadows ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
  lit_.Set("uShadowMap", 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
  bool blending = false;
  std::size_t opaqueIndices = 0;
  for (const PackedRange& r : ranges_) {
    if (!r.transparent) opaqueIndices = r.firstIndex + r.indexCount;
  }
  geometry_->Draw(0, opaqueIndices);
  for (const PackedRange& r : ranges_) {
    if (!r.transparent) continue;
    if (!blending) {
      gl::Enable(GL_BLEND);
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl::DepthMask(GL_FALSE);
      blending = true;
    }
    geometry_->Draw(r.firstIndex, r.indexCount);
  }
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

void SceneRenderer::Draw(const RenderList& list, int width, int height, unsigned framebuffer) {
  Upload(list);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);  // see MeshData.h
  const Mat4 lightViewProjection = LightViewProjection(list.bounds);
  const bool shadows = light_.shadowMapSize > 0 && !list.bounds.empty;
  if (shadows) DrawShadowPass(lightViewProjection);

  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl::Viewport(0, 0, width, height);
  const Color bg = list.camera.background;
  gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawLitPass(list, lightViewProjection);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_DEPTH_TEST);
}

}  // namespace mb
