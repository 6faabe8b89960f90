#pragma once
// Small steps shared by the bonus-level files: the offer panel's slides and the ad slot.

namespace mb {

class GameManager;

namespace bonus {

/// Seconds of each slide of the offer panel.
inline constexpr float kOfferSlideDuration = 0.25f;

/// The offer panel slides to its end position (in-quadratic), its running slide stopped.
void SlideOfferPanelAway(GameManager& gm);
/// The offer's native-ad slot, a child of the completion panel, shown or hidden.
void ShowOfferAdSlot(GameManager& gm, bool active);
/// The ten-times button and the no-thanks text hidden, the button's pulse stopped.
void HideTenTimesChoice(GameManager& gm);
/// The design event of a watched rewarded video ("RewardVideoWatched", `what`).
void TrackVideoWatched(GameManager& gm, const char* what);

}  // namespace bonus
}  // namespace mb
