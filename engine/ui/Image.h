#pragma once
// A UI picture: a sprite drawn in the element's rect, tinted by a color, optionally filled
// only in part (progress bars, radial timers). A data model; engine/render draws it.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Component {
 public:
  Image() = default;
  explicit Image(Color color) : color_(color) {}

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  /// Resource id of the sprite; empty draws a plain rect in the color.
  const std::string& GetSprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

  ImageType GetType() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  /// Which edge or corner the fill starts from (0 = left / bottom, as the common engines).
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool GetFillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  /// 0..1; values outside are clamped, a non-finite value is ignored.
  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  bool GetPreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  /// Whether the pointer can hit this image.
  bool GetRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  Color color_ = Color::White();
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  bool raycastTarget_ = true;
};

}  // namespace mb
