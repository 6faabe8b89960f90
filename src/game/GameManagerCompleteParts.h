#pragma once
// The steps of level completion, shared by the completion files.

namespace mb {

class GameManager;

namespace complete {

/// The completion panel's child that holds all it shows but the ad slots.
inline constexpr const char* kCompletePanelContent = "CompletePanelContent";
/// Moves the completion panel's content down as far as it takes for its win text to show
/// under the level title and progress bar (a tablet's or landscape window's canvas is
/// shorter than the phone's it was laid out on); at start-up, before its controls' heights
/// are recorded.
void KeepCompletePanelUnderHud(GameManager& gm);

/// The next win text in turn, the level's coins paid and shown.
void ShowWinTextAndCoins(GameManager& gm);
/// The panel fades in over the hidden tube and color buttons; every later control hidden.
void ShowCompletePanel(GameManager& gm);
/// The level's completion to both analytics services, by its user-facing number.
void ReportLevelComplete(GameManager& gm);
/// A standard level's advance of the stored index (and pass); true when a bonus-level offer
/// follows, which then leads on instead of the gift meter and the next-level controls.
bool AdvanceStoredLevel(GameManager& gm);
/// The bonus-level offer one second of real time from now.
void ScheduleBonusLevelOffer(GameManager& gm);

/// The no-thanks text shown and faded in a second later (a fade still running ends first).
void FadeInNoThanksText(GameManager& gm);

}  // namespace complete
}  // namespace mb
