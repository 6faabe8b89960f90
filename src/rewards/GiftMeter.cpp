#include "src/rewards/GiftMeter.h"

#include <cmath>
#include <limits>

namespace mb {

int RoundGiftPercent(float percent) {
  if (std::isnan(percent)) return 0;
  // nearbyint rounds halves to even in the default rounding mode, which the game keeps.
  const double rounded = std::nearbyint(static_cast<double>(percent));
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(rounded);
}

std::string GiftPercentText(float percent) {
  if (percent >= 100) return "100%";
  return std::to_string(RoundGiftPercent(percent)) + "%";
}

float GiftFillAmount(float percent) { return percent >= 100 ? 1.0f : percent / 100.0f; }

}  // namespace mb
