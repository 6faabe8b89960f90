// GameManager's level completion: the completion panel with its win text and coins, the
// advance of the stored level index, and the choice between the bonus-level offer, the gift
// meter and the next-level controls.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/core/Activation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BoardController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameManagerCompleteParts.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

constexpr float kBonusOfferDelay = 1.0f;     ///< seconds of real time after completion
constexpr float kPanelFadeDuration = 0.5f;   ///< seconds
constexpr float kWinTextScaleDuration = 1.0f;
constexpr float kWinTextFadeDuration = 0.25f;
constexpr float kTabletNextButtonScale = 0.5f;
/// Canvas units kept free between the HUD's bottom and the completion panel's win text (a
/// phone's canvas leaves some 50).
constexpr float kUnderHud = 40;

// The panel's image fades in from transparent to its own color.
void FadeInPanel(TweenRunner* tweens, GameObject* panel) {
  Image* image = panel ? panel->GetComponent<Image>() : nullptr;
  if (!image) return;
  const Color color = image->GetColor();
  image->SetColor({color.r, color.g, color.b, 0});
  if (!tweens) {
    image->SetColor(color);
    return;
  }
  tweens->TweenColor(image, [image] { return image->GetColor(); },
                     [image](Color c) { image->SetColor(c); }, color, kPanelFadeDuration)
      .SetEase(Ease::InOutQuad);
}

// The win text springs up from nothing while it fades in.
void PopInWinText(TweenRunner* tweens, Text* text) {
  if (!text) return;
  GameObject* object = &text->GetGameObject();
  object->GetTransform().SetLocalScale(Vec3::Zero());
  const float alpha = text->GetAlpha();
  text->SetAlpha(0);
  if (!tweens) {
    object->GetTransform().SetLocalScale(Vec3::One());
    text->SetAlpha(alpha == 0 ? 1 : alpha);
    return;
  }
  tweens->KillTarget(object);  // position, scale and rotation tweens target the object
  tweens->ScaleTo(object, 1.0f, kWinTextScaleDuration).SetEase(Ease::OutElastic);
  tweens->TweenAlpha(text, [text] { return text->GetColor(); }, [text](Color c) { text->SetColor(c); },
                     1.0f, kWinTextFadeDuration)
      .SetEase(Ease::InQuad);
}

}  // namespace

void GameManager::GameComplete() {
  gameTJ.Level_Succ();  // sent again by a repeated completion, as the host expects
  if (levelComplete) return;
  gameInProgress = false;
  levelComplete = true;
  complete::ShowWinTextAndCoins(*this);
  complete::ShowCompletePanel(*this);
  complete::ReportLevelComplete(*this);
  if (board) board->HideCountTexts();
  if (!playingBonusLevel && complete::AdvanceStoredLevel(*this)) return;
  if (GetListOfUnacquiredSkinIDs().empty()) {
    ShowNextLevelControls(false);
  } else {
    StartGiftProgress();
  }
  AdYuansState(true);
}

bool GameManager::InsertBonusLevelAtLevel(int levelNumber) const {
  if (completeGameIterationCount != 0) return false;
  for (int at : insertBonusLevelsAt) {
    if (at == levelNumber) return true;
  }
  return false;
}

namespace complete {

void ShowWinTextAndCoins(GameManager& gm) {
  Progress progress(gm.Prefs());
  const int count = static_cast<int>(gm.WinTexts.size());
  gm.currentWinTextIndex = progress.TakeWinTextIndex(count);
  if (gm.WinText && gm.currentWinTextIndex < count) {
    gm.WinText->SetText(gm.WinTexts[static_cast<std::size_t>(gm.currentWinTextIndex)]);
  }
  gm.winnings = gm.GetLevelWinCoinCount();
  if (gm.WinCoinCount) gm.WinCoinCount->SetText("+" + std::to_string(gm.winnings));
  gm.AddCoinWinnings(gm.winnings);
  if (gm.HudCoinCountText) gm.HudCoinCountText->SetText(std::to_string(gm.EarnedCoins));
}

void ShowCompletePanel(GameManager& gm) {
  TweenRunner* tweens = gm.GetEngine().Find<TweenRunner>();
  if (gm.magTube) Show(&gm.magTube->GetGameObject(), false);
  Show(gm.GameCompletePanel, true);
  // At every completion: the window may have changed its shape since the last one.
  KeepCompletePanelUnderHud(gm);
  if (gm.enableSwirlOnComplete) gm.StartSwirlForces();
  // Asked for the video-shown point only: the button is hidden again just below.
  gm.JudgeBtnState("double_qtvk", gm.BonusLevel10xButton);
  FadeInPanel(tweens, gm.GameCompletePanel);
  for (Component* hidden : std::initializer_list<Component*>{
           gm.Sunrays, gm.SkipBonusLevelRewardText, gm.GiftBackground, gm.GiftFill,
           gm.GetTheGiftButton, gm.LoseTheGiftText, gm.GiftPercentageText}) {
    Show(hidden, false);
  }
  Show(gm.BonusLevel10xButton, false);
  Show(gm.GiftSkinImageContainer, false);
  Show(gm.GoToNextButton, false);
  Show(gm.WinCelebration, true);
  Show(gm.WinText, true);
  PopInWinText(tweens, gm.WinText);
  for (const UIButtonConfig& layout : gm.uiButtonConfigs) Show(layout.buttonConfigPanel, false);
  if (gm.GoToNextButton) {
    const float scale = gm.screenIsTabletAspect() ? kTabletNextButtonScale : 1.0f;
    gm.GoToNextButton->GetTransform().SetLocalScale(Vec3::One() * scale);
  }
}

void KeepCompletePanelUnderHud(GameManager& gm) {
  Transform* content = gm.GameCompletePanel ? gm.GameCompletePanel->GetTransform().FindChild(kCompletePanelContent) : nullptr;
  auto* rect = content ? content->GetGameObject().GetComponent<RectTransform>() : nullptr;
  const auto* win = gm.WinText ? gm.WinText->GetGameObject().GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = rect ? rect->GetRootCanvas() : nullptr;
  const float scale = canvas ? canvas->GetScaleFactor() : 0;
  if (!win || !(scale > 0)) return;
  rect->SetAnchoredPosition({0, 0});  // measured from where it is laid out
  float hud = canvas->GetScreenSize().y;
  const GameObject* above[] = {gm.LevelText ? &gm.LevelText->GetGameObject() : nullptr, gm.ProgressContainer};
  for (const GameObject* element : above) {
    if (const auto* r = element ? element->GetComponent<RectTransform>() : nullptr) hud = std::min(hud, r->GetWorldRect().y);
  }
  const float lowest = hud - kUnderHud * scale;  // where the win text's top may reach
  rect->SetAnchoredPosition({0, -std::max(0.0f, win->GetWorldRect().Max().y - lowest) / scale});
}

void ReportLevelComplete(GameManager& gm) {
  const int number = gm.GetUserFacingLevelNumber();
  if (gm.services.analytics) {
    gm.services.analytics->SendProgressionEvent(ProgressionStatus::Complete,
                                                "level" + std::to_string(number));
  }
  if (gm.services.remoteSettings) {
    gm.services.remoteSettings->TrackProgress(ProgressKind::LevelComplete, number);
  }
}

bool AdvanceStoredLevel(GameManager& gm) {
  Progress progress(gm.Prefs());
  const int levelCount = static_cast<int>(gm.levels.size());
  Log::Info("aaaa" + std::to_string(progress.GetCurrentLevel()));
  // A stored index beyond the list was played as index 0 by the load; it advances from there.
  const int completed = progress.GetLevelIndex(levelCount);
  const Progress::Position next =
      progress.AdvanceAfterCompletion(levelCount, gm.completeGameIterationCount);
  if (next.iterationCount != gm.completeGameIterationCount) {
    gm.currentLevelIndex = 0;
    gm.completeGameIterationCount = next.iterationCount;
  }
  const int completedInPass = completed + 1;
  const int every = gm.showBonusLevelEveryNLevels;
  const bool cadence = every > 0 && completedInPass % every == 0;
  if (!cadence && !gm.InsertBonusLevelAtLevel(completedInPass)) return false;
  ScheduleBonusLevelOffer(gm);
  return true;
}

void ScheduleBonusLevelOffer(GameManager& gm) {
  // Reset does not cancel the wait; an offer made for a level that has been left meanwhile
  // (the level-skip video) is dropped instead of sliding in over the next level.
  const int generation = gm.beadsGeneration;
  GameManager* game = &gm;
  auto offer = [game, generation] {
    if (generation == game->beadsGeneration) game->ShowBonusLevelOffer();
  };
  if (TweenRunner* tweens = gm.GetEngine().Find<TweenRunner>()) {
    // Linked to the game's object so that it never outlives it.
    tweens->DelayedCall(kBonusOfferDelay, offer, TimeClock::Real).SetLink(&gm.GetGameObject());
  } else {
    gm.GetEngine().GetScheduler().After(kBonusOfferDelay, offer, TimeClock::Real, &gm);
  }
}

}  // namespace complete
}  // namespace mb
