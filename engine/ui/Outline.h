#pragma once
// An outline around the graphic (image or text) on the same object, drawn by engine/render
// when the component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Outline : public Component {
 public:
  Color GetEffectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { effectColor_ = color; }
  /// Offset of the outline copies, canvas units.
  Vec2 GetEffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vec2 distance) { effectDistance_ = distance; }
  /// The outline's alpha is multiplied by the graphic's.
  bool GetUseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool use) { useGraphicAlpha_ = use; }

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace mb
