// GameManager's share of the UI helpers: dimming buttons that cannot be used right now.

#include "src/game/GameManager.h"

namespace mb {

namespace {
constexpr float kDimmedAlpha = 0.6f;
}  // namespace

void GameManager::EnableButtonState(const std::vector<Image*>& images, bool enabled) {
  const Color color = Color::White().WithAlpha(enabled ? 1.0f : kDimmedAlpha);
  for (Image* image : images) {
    if (image) image->SetColor(color);
  }
}

}  // namespace mb
