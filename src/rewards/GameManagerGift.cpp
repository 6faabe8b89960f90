// GameManager's gift meter on the completion panel: its growth after a level, the pop when
// it is full, and getting the gift with a video or losing it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/Activation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/rewards/GiftMeter.h"
#include "src/rewards/RewardParts.h"

namespace mb {
namespace {

constexpr float kMeterDelay = 0.5f;      ///< seconds before the meter starts to grow
constexpr float kMeterDuration = 1.5f;   ///< seconds
constexpr float kPopFromScale = 0.5f;
constexpr float kPopToScale = 0.6f;
constexpr float kPopDuration = 0.6f;     ///< seconds
const char* const kGiftVideo = "level_win_qtvk";
const char* const kGiftLostText = "失去礼包";

float MeterTarget(int stored, int gain) {
  return static_cast<float>(std::int64_t{stored} + gain);
}

// What the meter will have reached, as stored while it grows: at most full.
int MeterReached(int stored, int gain) {
  const std::int64_t reached = std::int64_t{stored} + gain;
  return static_cast<int>(std::clamp<std::int64_t>(reached, std::numeric_limits<int>::min(), 100));
}

}  // namespace

void GameManager::StartGiftProgress() {
  const int stored = Progress(Prefs()).GetGiftRevealProgress();
  currentGiftRevealProgress = stored;
  const int gain =
      GetEngine().GetRandom().Range(minGiftRevealPerLevelProgress, maxGiftRevealPerLevelProgress);
  // The level is already counted as won: a game closed while the meter grows keeps its gain
  // (a full meter then fills again at the next level). The meter's end stores its own value.
  Progress(Prefs()).SetGiftRevealProgress(MeterReached(stored, gain));
  Show(Sunrays, true);
  Show(GiftBackground, true);
  Show(GiftFill, true);
  // The percentage shows the stored value at once, not the text an earlier level left there
  // (a lost gift's) while the meter waits to grow.
  Show(GiftPercentageText, true);
  UpdateGiftProgress(static_cast<float>(stored));
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  const float target = MeterTarget(stored, gain);
  if (!tweens) {
    UpdateGiftProgress(target);
    CompleteGiftProgress();
    return;
  }
  // Reset does not stop the meter: a meter left behind by a level that was skipped before
  // it ended must not show the next-level controls over the next level.
  const int generation = beadsGeneration;
  auto sameLevel = [this, generation] { return generation == beadsGeneration; };
  Tween meter = tweens->Float(static_cast<float>(stored), target, kMeterDuration,
                              [this, sameLevel](float value) {
                                if (sameLevel()) UpdateGiftProgress(value);
                              });
  meter.SetEase(Ease::InOutQuad).SetDelay(kMeterDelay).SetLink(&GetGameObject());
  meter.OnComplete([this, sameLevel] {
    if (sameLevel()) CompleteGiftProgress();
  });
}

void GameManager::UpdateGiftProgress(float val) {
  if (GiftFill) GiftFill->SetFillAmount(GiftFillAmount(val));
  if (GiftPercentageText) GiftPercentageText->SetText(GiftPercentText(val));
}

void GameManager::CompleteGiftProgress() {
  Progress progress(Prefs());
  const float fill = GiftFill ? GiftFill->GetFillAmount() : 0.0f;
  if (fill != 1.0f) {
    currentGiftRevealProgress = RoundGiftPercent(fill * 100.0f);
    progress.SetGiftRevealProgress(currentGiftRevealProgress);
    ShowNextLevelControls(false);
    return;
  }
  Show(GiftBackground, false);
  if (GiftFill) {
    GameObject* gift = &GiftFill->GetGameObject();
    gift->GetTransform().SetLocalScale(Vec3::One() * kPopFromScale);
    if (TweenRunner* tweens = GetEngine().Find<TweenRunner>()) {
      tweens->ScaleTo(gift, kPopToScale, kPopDuration).SetEase(Ease::OutElastic);
    }
  }
  GameObject* button = GetTheGiftButton ? &GetTheGiftButton->GetGameObject() : nullptr;
  JudgeBtnState(kGiftVideo, button);
  rewards::StartPulse(button);  // even while hidden, as the button expects
  Show(LoseTheGiftText, true);
  // Whatever the player chooses now, the meter starts from empty next time.
  progress.SetGiftRevealProgress(0);
}

void GameManager::JudgeBtnState(const std::string& adName, GameObject* obj) {
  const bool ready = myAD.IsVideoReady(adName, true);
  if (obj) obj->SetActive(ready);
}

void GameManager::OnGetTheGiftButtonPressed() {
  rewards::HideGiftChoice(*this);
  const int choice = ++giftChoiceCount;
  const int generation = beadsGeneration;
  auto open = [this, choice, generation] { return choice == giftChoiceCount && generation == beadsGeneration; };
  const bool started = myAD.OpenVideo(kGiftVideo, [this, open](bool played) {
    // After the player gave the gift up by the lose option that came back, or left the level,
    // the answer is no longer theirs to have.
    if (!open()) {
      Log::Info("the gift video answered after its choice was closed; ignored");
      return;
    }
    ++giftChoiceCount;
    rewards::HideGiftChoice(*this);  // the lose option may have come back meanwhile
    GetTheGiftCallBack(played);
  });
  // A video that was ready when the button appeared may have gone since; the bridge would
  // ignore it and never answer, and with both choices hidden the panel would offer no way
  // on. It counts as a video that ended without the reward: the gift is lost, the controls
  // appear.
  if (!started) {
    GetTheGiftCallBack(false);
    return;
  }
  rewards::AfterRealSeconds(*this, rewards::kUnansweredVideoWait, [this, open] {
    if (!open() || !levelComplete) return;
    Log::Info("the gift video has not answered; the lose option is offered again");
    Show(LoseTheGiftText, true);
  });
}

void GameManager::GetTheGiftCallBack(bool isTrue) {
  rewardedVideoType = "gift";
  RewardVideoFinalResponseEvent(isTrue);
}

void GameManager::OnLoseTheGiftButtonPressed() {
  ++giftChoiceCount;
  rewards::HideGiftChoice(*this);
  if (GiftPercentageText) GiftPercentageText->SetText(kGiftLostText);
  ShowNextLevelControls(false);
}

namespace rewards {

void HideGiftChoice(GameManager& gm) {
  GameObject* button = gm.GetTheGiftButton ? &gm.GetTheGiftButton->GetGameObject() : nullptr;
  StopPulse(button);
  Show(button, false);
  Show(gm.LoseTheGiftText, false);
}

void PayGiftVideo(GameManager& gm) {
  gm.AdYuansState(true);
  // With no pack left (the meter is skipped then, so only by a race) pack 0 is given: the
  // standard colors are selected and its picture shown.
  const int id = gm.GetRandomUnacquiredSkinID();
  Show(gm.GiftBackground, false);
  Show(gm.GiftFill, false);
  Show(gm.GiftSkinImageContainer, true);
  if (gm.GiftSkinImage && id >= 0 && static_cast<std::size_t>(id) < gm.skinPacks.size()) {
    gm.GiftSkinImage->SetSprite(gm.skinPacks[static_cast<std::size_t>(id)].packIcon);
  }
  Progress progress(gm.Prefs());
  progress.SetSkinAcquired(id);
  progress.SetCurrentSkinID(id);
  progress.SetSkinPrevSelected(id);
  gm.OnSkinSelected(id);
  const int won = progress.IncrementGiftRvSkinAcquiredCount();
  if (gm.services.analytics) {
    gm.services.analytics->SendDesignEvent("GiftRVSkinAcquired", static_cast<float>(won));
  }
  if (gm.services.remoteSettings) {
    gm.services.remoteSettings->TrackDesign("RewardVideoWatched", "GetGift");
  }
  gm.RefreshSkinsUI(false);
  gm.ShowNextLevelControls(true);
}

}  // namespace rewards

}  // namespace mb
