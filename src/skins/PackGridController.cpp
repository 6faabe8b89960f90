/*
 * Lays out the child buttons as a centered grid whose column count depends on the room available.
 * Arrange asks ChooseColumns for that count, sizes its own rect from GridSize, then places each
 * button. ChooseColumns tries the counts upward and measures how large a cell would end up in
 * pixels.
 */
#include "src/skins/PackGridController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace mb {

// Arrange skips children without a RectTransform too, so its running index stays below this count.
int PackGridController::Count() const {
  int count = 0;
  for (const Transform* child : GetTransform().GetChildren()) {
    count += child->GetGameObject().GetComponent<RectTransform>() ? 1 : 0;
  }
  return count;
}

Vec2 PackGridController::GridSize(int columns) const {
  // At least 1, so that the clamp has a valid range and the size never reaches zero cells.
  const int count = std::max(Count(), 1);
  const int c = std::clamp(columns, 1, count);
  // Rounds up: 7 buttons in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (count + c - 1) / c;
  return {static_cast<float>(c) * cell + static_cast<float>(c - 1) * gap,
          static_cast<float>(rows) * cell + static_cast<float>(rows - 1) * gap};
}

int PackGridController::ChooseColumns() const {
  const auto* rect = GetGameObject().GetComponent<RectTransform>();
  const Transform* parent = GetTransform().GetParent();
  const auto* panel = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
  const int count = Count();
  if (!rect || !panel || count <= minColumns) return minColumns;
  const float unit = std::fabs(rect->GetParentFrame().scale.x);  // pixels per unit at scale 1
  // The width comes from the parent because Arrange overwrites this rect's own width.
  const Vec2 room{panel->GetSize().x - 2 * gap, rect->GetSize().y};
  int best = minColumns;
  float bestPixels = 0;
  for (int c = minColumns; c <= count; ++c) {
    const Vec2 grid = GridSize(c);
    // Capped at 1, so a roomy panel does not count cells as larger than their set size.
    const float fit = std::min(1.0f, shareOfRoom * std::min(room.x / grid.x, room.y / grid.y));
    const float pixels = cell * fit * unit;
    // The fewest columns that reach fingerPixels win; if none do, the count with the largest cells
    // is used.
    if (pixels >= fingerPixels) return c;
    if (pixels > bestPixels) {
      best = c;
      bestPixels = pixels;
    }
  }
  return best;
}

void PackGridController::Arrange() {
  columns_ = ChooseColumns();
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  // Dividing by shareOfRoom leaves the grid filling just that share of the width; the height stays
  // as it was.
  if (rect) rect->SetSizeDelta({GridSize(columns_).x / shareOfRoom, rect->GetSizeDelta().y});
  const int count = Count();
  const int rows = (count + columns_ - 1) / columns_;
  int index = 0;
  for (Transform* child : GetTransform().GetChildren()) {
    auto* button = child->GetGameObject().GetComponent<RectTransform>();
    if (!button) continue;
    const int row = index / columns_;
    const int rowStart = row * columns_;
    const int inRow = std::min(columns_, count - rowStart);
    // Centers each row on its own button count: in a last row of 2 the columns are -0.5 and 0.5.
    const float column = static_cast<float>(index - rowStart) - static_cast<float>(inRow - 1) * 0.5f;
    const float middleRow = static_cast<float>(rows - 1) * 0.5f;
    button->SetAnchoredPosition({column * (cell + gap), (middleRow - static_cast<float>(row)) * (cell + gap)});
    ++index;
  }
}

}  // namespace mb
