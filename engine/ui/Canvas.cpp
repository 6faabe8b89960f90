/*
 * Works out how many pixels a canvas unit covers and, from that, the rect that UI elements are
 * laid out in. The screen size is looked up first, ComputeCanvasScale turns it into a factor, and
 * the size and frame are the screen divided by that factor. Nothing is cached, so a new screen
 * size or scaler shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace mb {

float ComputeCanvasScale(const CanvasScaler& scaler, Vec2 screen) {
  if (scaler.mode == CanvasScaleMode::ConstantPixelSize) {
    const float f = scaler.constantScaleFactor;
    return std::isfinite(f) && f > 0 ? f : 1.0f;
  }
  const Vec2 ref = scaler.referenceResolution;
  // Written as a negated test so that a NaN, which fails every comparison, also ends up here.
  if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
  const float match = std::isfinite(scaler.matchWidthOrHeight)
                          ? std::fmin(1.0f, std::fmax(0.0f, scaler.matchWidthOrHeight))
                          : 0.5f;
  const float logWidth = std::log2(screen.x / ref.x);
  const float logHeight = std::log2(screen.y / ref.y);
  // Twice the reference width at the reference height gives logs 1 and 0, so match 0.5 yields
  // 2^0.5, about 1.41.
  const float factor = std::exp2(Lerp(logWidth, logHeight, match));
  if (std::isfinite(scaler.minimumHeight) && scaler.minimumHeight > 0) {
    // A 2688x1242 screen against the default reference gives factor 1; a minimum height of 2000
    // lowers it to 0.621, making the canvas 2000 units high.
    return std::fmin(factor, screen.y / scaler.minimumHeight);
  }
  return factor;
}

Vec2 Canvas::GetScreenSize() const {
  if (screenSize_) return *screenSize_;
  if (const Engine* engine = GetScene().GetEngine()) {
    if (const Input* input = engine->Find<Input>()) {
      return {static_cast<float>(input->GetScreenWidth()),
              static_cast<float>(input->GetScreenHeight())};
    }
  }
  return scaler_.referenceResolution;
}

Vec2 Canvas::GetSize() const { return GetScreenSize() / GetScaleFactor(); }

RectFrame Canvas::GetFrame() const {
  const Vec2 screen = GetScreenSize();
  const float factor = ComputeCanvasScale(scaler_, screen);
  return RectFrame{.origin = screen * 0.5f,
                   .scale = {factor, factor},
                   .size = screen / factor,
                   .pivot = {0.5f, 0.5f}};
}

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself.
  for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
    if (t->GetGameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

// Listed while live, so the pointer event system and the UI drawing walk only the
// canvases' subtrees, not every bead on the board.
void Canvas::OnEnable() { GetScene().AddListed(this); }
void Canvas::OnDisable() { GetScene().RemoveListed(this); }

}  // namespace mb
