/*
 * Keeps the fill fraction finite; std::clamp alone would let NaN through.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace mb {

void Image::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace mb
