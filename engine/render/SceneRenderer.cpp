/*
 * Draws a RenderList into a framebuffer with OpenGL. Init builds the programs and buffers and must
 * have succeeded before Draw, which uploads the packed geometry and the instances, then runs the
 * passes: opaque, crowds, contact shadows, transparent. The passes read the ranges and buffers
 * which that upload filled, so it comes first. The blended passes put back the blend and
 * depth-write state they change, because later passes and the next frame's clear rely on it.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/SceneShaders.h"

namespace mb {
namespace {

// With a buffer bound, glVertexAttribPointer takes a byte offset into it, passed as a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

/// A software renderer (Mesa's llvmpipe) shades nothing before it is handed the triangles, at
/// a flush or at the swap, and its main thread sets up every triangle alone: a crowd of
/// meshes handed over in parts of this many copies is shaded by the other threads one part
/// while the next is set up. (Spheres drawn as squares have too few triangles to gain, and
/// every hand-over makes the shading threads wait for each other once more.)
constexpr std::size_t kCopiesPerHandOver = 250;

}  // namespace

void SetLightUniforms(const ShaderProgram& program, const LightSettings& light) {
  // Callers can change the direction through GetLight(), and the shaders use it without
  // normalizing: a length of 2 would double the diffuse light.
  const Vec3 d = light.direction.Normalized();
  program.Set("uLightDirection", d.x, d.y, d.z);
  program.Set("uLightColor", light.color.r, light.color.g, light.color.b);
  program.Set("uSkyColor", light.sky.r, light.sky.g, light.sky.b);
  program.Set("uGroundColor", light.ground.r, light.ground.g, light.ground.b);
}

void AppendBlobQuads(const std::vector<BlobShadow>& blobs, std::vector<BlobVertex>& out) {
  static const float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const BlobShadow& b : blobs) {
    for (const auto& c : kCorners) {
      // The disc lies flat in xz: centre (2, 0, 3) with radius 0.5 puts corner (-1, 1) at (1.5, 0,
      // 3.5). The unscaled corner goes along as the local position, from which the fragment shader
      // fades the disc to nothing at distance 1, so the square's corners stay invisible.
      out.push_back({{b.centre.x + c[0] * b.radius, b.centre.y, b.centre.z + c[1] * b.radius},
                     {c[0], c[1], b.alpha}});
    }
  }
}

// The names are still 0 if Init failed or never ran; otherwise the GL context must still be
// current here.
SceneRenderer::~SceneRenderer() {
  if (blobVao_) gl::DeleteVertexArrays(1, &blobVao_);
  if (blobBuffer_) gl::DeleteBuffers(1, &blobBuffer_);
}

bool SceneRenderer::Init(std::string_view versionLine, std::string& error) {
  const std::string shade = shaders::kLitShade;
  // The shared shading text goes first because both vertex mains call its Shade().
  if (!lit_.Build(versionLine, shade + shaders::kLitVertexMain, shaders::kLitFragment, error)) return false;
  if (!litInstanced_.Build(versionLine, shade + shaders::kLitInstancedMain, shaders::kLitInstancedFragment, error)) {
    return false;
  }
  instanced_ = std::make_unique<InstancedMeshes>();
  spheres_ = std::make_unique<SphereCrowd>();
  if (!spheres_->Init(versionLine, error)) return false;
  stars_ = std::make_unique<StarCrowd>();
  if (!stars_->Init(versionLine, error)) return false;
  if (!blob_.Build(versionLine, shaders::kBlobVertex, shaders::kBlobFragment, error)) return false;
  geometry_ = std::make_unique<GpuGeometry>();
  gl::GenVertexArrays(1, &blobVao_);
  gl::GenBuffers(1, &blobBuffer_);
  // The vertex array remembers the buffer and this layout, so drawing only has to bind it. The
  // buffer's name never changes afterwards, only its contents.
  gl::BindVertexArray(blobVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, blobBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(BlobVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlobVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlobVertex, local)));
  gl::BindVertexArray(0);
  return true;
}

void SceneRenderer::Upload(const RenderList& list) {
  // PackGeometry gets the same instancing flag that DrawInstanced tests, so both agree on whether
  // crowds are packed or drawn as instances.
  ranges_ = PackGeometry(list, meshes_, vertices_, indices_, instancing_);
  geometry_->Upload(vertices_, indices_);
  if (instancing_) instanced_->UploadInstances(list.instances);
}

void SceneRenderer::SetLight(const ShaderProgram& program, const RenderList& list) const {
  program.Use();
  program.Set("uViewProjection", list.camera.projection * list.camera.view);
  SetLightUniforms(program, light_);
  const Vec3 eye = list.camera.position;
  program.Set("uCameraPosition", eye.x, eye.y, eye.z);
}

void SceneRenderer::DrawInstanced(const RenderList& list) {
  if (!instancing_) return;
  bool lightSet = false;
  for (const DrawBatch& batch : list.batches) {
    // Star crowds are left wholly to stars_. Sphere crowds go on, since their squashed beads need
    // the real mesh.
    if (!DrawnInstanced(batch) || IsStarCrowd(batch)) continue;
    const MeshData* mesh = meshes_.GetCrowd(batch.mesh);
    if (!mesh) continue;
    // The program is set up at the first batch that needs it, so a list without such batches skips
    // the work.
    if (!lightSet) SetLight(litInstanced_, list);
    lightSet = true;
    if (IsSphereCrowd(batch)) DrawSquashedBeads(list, batch, *mesh);
    else DrawInParts(batch, *mesh);
  }
  spheres_->Draw(list, light_);
  stars_->Draw(list, light_);
}

void SceneRenderer::DrawInParts(const DrawBatch& batch, const MeshData& mesh) {
  for (std::size_t done = 0; done < batch.count; done += kCopiesPerHandOver) {
    gl::Flush();  // what came before is shaded while this part is set up
    // The last part takes what remains: 600 copies go as 250, 250 and 100.
    const std::size_t copies = std::min(kCopiesPerHandOver, batch.count - done);
    instanced_->Draw(batch.mesh, mesh, DrawBatch{batch.mesh, batch.first + done, copies, false});
  }
  gl::Flush();
}

void SceneRenderer::DrawSquashedBeads(const RenderList& list, const DrawBatch& batch, const MeshData& mesh) {
  const std::size_t end = batch.first + batch.count;
  for (std::size_t i = batch.first; i < end; ++i) {
    // Balls are skipped here because spheres_ draws them as squares.
    if (DrawnAsBall(list.instances[i])) continue;
    std::size_t last = i;
    while (last + 1 < end && !DrawnAsBall(list.instances[last + 1])) ++last;
    // A run covers neighbouring instances only: squashed, squashed, ball, squashed gives one draw
    // of two copies and one of a single copy.
    instanced_->Draw(batch.mesh, mesh, DrawBatch{batch.mesh, i, last - i + 1, false});
    i = last;
  }
}

void SceneRenderer::DrawLit(const RenderList& list, bool transparent) {
  SetLight(lit_, list);
  if (!transparent) {
    // Opaque batches come first and lie back to back in the index buffer: one draw.
    std::size_t opaqueIndices = 0;
    for (const PackedRange& r : ranges_) {
      // Ends up as the end of the last opaque range, or 0 if there is none.
      if (!r.transparent) opaqueIndices = r.firstIndex + r.indexCount;
    }
    geometry_->Draw(0, opaqueIndices);
    return;
  }
  gl::Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives 0.5
  // + 1 * 0.5 = 1.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the opaque depth but write none, so one drawn
  // early cannot hide another drawn later behind it.
  gl::DepthMask(GL_FALSE);
  for (const PackedRange& r : ranges_) {
    if (r.transparent) geometry_->Draw(r.firstIndex, r.indexCount);
  }
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

void SceneRenderer::DrawContactShadows(const RenderList& list) {
  blobVertices_.clear();
  AppendBlobQuads(FindBlobShadows(list, meshes_, light_.contactShadows), blobVertices_);
  if (blobVertices_.empty()) return;
  gl::BindVertexArray(blobVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, blobBuffer_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, blobVertices_.data(), blobVertices_.size() * sizeof(BlobVertex), blobCapacity_);
  blob_.Use();
  blob_.Set("uViewProjection", list.camera.projection * list.camera.view);
  // Multiplied into the picture (dst * (1 - a)), so overlapping discs deepen in a heap;
  // the picture's alpha stays as it is.
  gl::Enable(GL_BLEND);
  // Two discs of alpha 0.5 over one pixel leave 0.5 * 0.5 = 0.25 of its colour.
  gl::BlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl::DepthMask(GL_FALSE);
  // The flat quads show whichever way their corners wind.
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the discs towards the eye in depth, so they don't flicker against a
  // surface at the same height.
  gl::PolygonOffset(-1.0f, -2.0f);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobVertices_.size()));
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::Enable(GL_CULL_FACE);
  // glClear obeys the depth mask, so leaving it off would keep the next frame's depth from being
  // cleared.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
}

void SceneRenderer::Draw(const RenderList& list, int width, int height, unsigned framebuffer) {
  Upload(list);
  gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl::Viewport(0, 0, width, height);
  const Color bg = list.camera.background;
  gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);  // see MeshData.h
  // The order matters: contact shadows darken what is already in the picture, so opaque geometry
  // and crowds come before them, and transparent surfaces follow so that they blend over the
  // shadowed result.
  DrawLit(list, false);
  DrawInstanced(list);
  DrawContactShadows(list);
  DrawLit(list, true);
  // Left off for whatever is drawn next, such as the flat UI on top.
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_DEPTH_TEST);
}

}  // namespace mb
