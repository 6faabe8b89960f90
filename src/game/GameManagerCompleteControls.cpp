// GameManager's way on from a completed level: the next-level controls (ten-times reward,
// no-thanks text, next button), the next button's operation and the board's reset before
// every new load.

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Activation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "src/game/GameManagerCompleteParts.h"
#include "src/ui/ButtonPulseController.h"

namespace mb {
namespace {

constexpr float kTenTimesStartHeight = -200;  ///< anchored height the button rises from
constexpr float kNoThanksFadeDelay = 1.0f;    ///< seconds
constexpr float kNoThanksFadeDuration = 1.0f;
constexpr int kTenTimes = 10;
const char* const kNoThanksText = "不用了，谢谢";

int TimesTen(int coins) {
  const std::int64_t product = std::int64_t{coins} * kTenTimes;
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

// The settings name the curve ("InOutQuint"); an unknown name keeps the usual one.
Ease EaseNamed(const std::string& name) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    if (name == GetEaseName(ease)) return ease;
  }
  return Ease::InOutQuint;
}

void StartPulse(GameObject* button) {
  if (!button) return;
  if (auto* pulse = button->GetComponent<ButtonPulseController>()) pulse->InitPulse();
}

void RaiseTenTimesButton(GameManager& gm) {
  auto* rect = gm.BonusLevel10xButton ? gm.BonusLevel10xButton->GetComponent<RectTransform>() : nullptr;
  TweenRunner* tweens = gm.GetEngine().Find<TweenRunner>();
  // A rise still running (controls shown twice in quick succession) ends first, so that the
  // height read below is the laid-out one and not a point on the way up.
  if (rect && tweens) tweens->KillTarget(rect, true);
  gm.JudgeBtnState("double_qtvk", gm.BonusLevel10xButton);
  if (!rect) return;
  const Vec2 laidOut = rect->GetAnchoredPosition();
  rect->SetAnchoredPosition({laidOut.x, kTenTimesStartHeight});
  StartPulse(gm.BonusLevel10xButton);
  if (!tweens) {
    rect->SetAnchoredPosition(laidOut);
    return;
  }
  tweens->TweenFloat(rect, [rect] { return rect->GetAnchoredPosition().y; },
                     [rect](float y) { rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, y}); },
                     laidOut.y, gm.BonusButtonEaseDuration)
      .SetEase(EaseNamed(gm.BonusButtonEaseIn));
}

}  // namespace

namespace complete {

void FadeInNoThanksText(GameManager& gm) {
  Text* text = gm.SkipBonusLevelRewardText;
  if (!text) return;
  TweenRunner* tweens = gm.GetEngine().Find<TweenRunner>();
  // Likewise a fade still running ends first: its alpha of 0 must not become the target.
  if (tweens) tweens->KillTarget(text, true);
  const float alpha = text->GetAlpha();
  text->GetGameObject().SetActive(true);
  text->SetAlpha(0);
  if (!tweens) {
    text->SetAlpha(alpha);
    return;
  }
  tweens->TweenAlpha(text, [text] { return text->GetColor(); }, [text](Color c) { text->SetColor(c); },
                     alpha, kNoThanksFadeDuration)
      .SetEase(Ease::InOutQuad)
      .SetDelay(kNoThanksFadeDelay);
}

}  // namespace complete

void GameManager::ShowNextLevelControls(bool disableRV) {
  if (BonusLevel10xButtonCoinCount) {
    const int coins = playingBonusLevel ? BonusLevelRewardCoinCount : winnings;
    BonusLevel10xButtonCoinCount->SetText(std::to_string(TimesTen(coins)));
  }
  if (SkipBonusLevelRewardText) SkipBonusLevelRewardText->SetText(kNoThanksText);
  if (disableRV) {
    // The next button shows where it is laid out; only it is offered.
    Show(GoToNextButton, true);
  } else {
    RaiseTenTimesButton(*this);
    complete::FadeInNoThanksText(*this);
  }
  if (!playingBonusLevel) CheckAppRater();
}

void GameManager::GoToNextLevel() {
  Log::Info("GoToNextLevel");
  Show(GoToNextButton, false);
  Reset();
  LoadLevel();
}

void GameManager::Reset() {
  for (BallController* ball : balls) {
    if (ball) GetScene().Destroy(&ball->GetGameObject());
  }
  balls.clear();
  for (BallColorList& group : ballColorLists) group.balls.clear();
  for (SkinObjectList& group : skinObjectLists) group.balls.clear();
  ballColorLists.clear();
  skinObjectLists.clear();
  if (!board) return;
  for (HomeCompartmentController* home : board->homeCompartments) {
    if (home) home->Reset();
  }
}

}  // namespace mb
