#pragma once
// Pieces of the rewards shared by its files.

#include <functional>

namespace mb {

class GameManager;
class GameObject;

namespace rewards {

/// The pulse of a button that carries a ButtonPulseController; others are left alone.
void StartPulse(GameObject* button);
void StopPulse(GameObject* button);

/// Real seconds a rewarded video of the completion panel (ten times, gift) may stay unanswered
/// before the choice that leads on without it comes back: a host may take the request and
/// never start the video nor answer. A video that plays covers the panel, so the choice is
/// seen only when none started.
inline constexpr float kUnansweredVideoWait = 4.0f;
/// Runs `call` after `seconds` of real time (the time scale aside), never after the game is gone.
void AfterRealSeconds(GameManager& gm, float seconds, std::function<void()> call);

/// Every color-button row hidden: a level left in play (skipped, or started over in a new
/// pack) reloads with the row the tap showed, which would lie over the tap-to-start prompt.
void HideColorButtons(GameManager& gm);
/// The get-the-gift button (its pulse stopped) and the lose option hidden.
void HideGiftChoice(GameManager& gm);
/// The gift video played to its end: a pack won and selected, only the next button offered.
void PayGiftVideo(GameManager& gm);
/// The coin video of the skins panel ended, with or without its reward.
void PayCoinVideo(GameManager& gm, bool rewardGiven);

}  // namespace rewards
}  // namespace mb
