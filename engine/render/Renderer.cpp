#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/GlApi.h"
#include "engine/render/RenderList.h"

namespace mb {

Renderer::Renderer(RendererSettings settings)
    : settings_(std::move(settings)), scene_(settings_.meshDetail) {
  SetLibraries(settings_.models, settings_.icons);
  scene_.SetInstancing(settings_.instancing);
}

bool Renderer::Init(const std::string& shaderVersionLine, std::string& error) {
  return scene_.Init(shaderVersionLine, error) &&
         ui_.Init(shaderVersionLine, settings_.font, error);
}

void Renderer::Draw(Scene& scene, int width, int height, unsigned framebuffer) {
  DrawScaled(scene, width, height, width, height, framebuffer);
}

void Renderer::DrawScaled(Scene& scene, int width, int height, int intoWidth, int intoHeight, unsigned framebuffer) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const RenderList& list = collector_.Collect(scene, static_cast<float>(width) / static_cast<float>(height));
  // The 3D pass sets the viewport, which maps every pass after it: the whole picture lands
  // in the target's pixels, laid out for the screen's.
  scene_.Draw(list, std::max(intoWidth, 1), std::max(intoHeight, 1), framebuffer);
  ui_.DrawTextMeshes(list.texts, list.camera, width, height);
  ui_.DrawCanvases(scene, width, height);
}

}  // namespace mb
