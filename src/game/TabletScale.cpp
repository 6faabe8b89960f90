#include "src/game/TabletScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace mb {

float TabletButtonRowScale(const RectTransform& row, const RectTransform& button) {
  const float rowScale = std::fabs(row.GetTransform().GetLocalScale().x);
  // The button's width in pixels were the row at scale 1.
  const float pixels = rowScale > 0 ? button.GetWorldRect().width / rowScale : 0.0f;
  if (!(pixels > 0)) return kTabletHalfScale;
  return std::max(kTabletHalfScale, kFingerPixels / pixels);
}

float TabletGridScale(const RectTransform& container) {
  // The room is the container's rect at scale 1; its children shrink with it, so the scale
  // that fits them is the ratio of the two rects at any one scale (both shown now).
  const Rect room = container.GetWorldRect();
  bool any = false;
  Vec2 low, high;
  for (const Transform* child : container.GetTransform().GetChildren()) {
    const auto* rect = child->GetGameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect r = rect->GetWorldRect();
    low = any ? Vec2{std::min(low.x, r.x), std::min(low.y, r.y)} : Vec2{r.x, r.y};
    high = any ? Vec2{std::max(high.x, r.Max().x), std::max(high.y, r.Max().y)} : r.Max();
    any = true;
  }
  const Vec2 need = high - low;
  if (!any || !(need.x > 0) || !(need.y > 0) || !(room.width > 0) || !(room.height > 0)) {
    return kTabletHalfScale;
  }
  // A little air round the grid: its room reaches right to the elements around it.
  constexpr float kShareOfRoom = 0.92f;
  const float fit = kShareOfRoom * std::min(room.width / need.x, room.height / need.y);
  return std::clamp(fit, kTabletHalfScale, 1.0f);
}

}  // namespace mb
