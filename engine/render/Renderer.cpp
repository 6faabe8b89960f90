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
  width = std::max(width, 1);
  height = std::max(height, 1);
  const RenderList list = CollectScene(scene, static_cast<float>(width) / static_cast<float>(height));
  scene_.Draw(list, width, height, framebuffer);
  ui_.DrawTextMeshes(list.texts, list.camera, width, height);
  ui_.DrawCanvases(scene, width, height);
}

}  // namespace mb
