#pragma once
// The gift meter's numbers, apart from the scene: the percentage shown at each step and the
// value kept when the animation ends.

#include <string>

namespace mb {

/// A whole percentage, halves to the even neighbour (12.5 -> 12, 13.5 -> 14), saturated at
/// the int range.
int RoundGiftPercent(float percent);
/// The text of one step: the rounded value followed by "%", or "100%" from 100 on.
std::string GiftPercentText(float percent);
/// The fill amount of one step: percent / 100, exactly 1 from 100 on.
float GiftFillAmount(float percent);

}  // namespace mb
