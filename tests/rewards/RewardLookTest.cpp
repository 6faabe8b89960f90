// What a player sees when a level is won: confetti that bursts and falls, the gift box with
// its sunrays turning and its pop when full, the ten-times button that says "x10" beside a
// video mark, and the bonus offer that says what the bonus level pays.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameSceneLook.h"
#include "src/game/Progress.h"
#include "src/ui/ConfettiController.h"
#include "src/ui/ImageRotationController.h"
#include "tests/rewards/CompletionFixture.h"

namespace mb::test {
namespace {

class RewardLookTest : public CompletionFixture {
 protected:
  /// The first component T below `object` whose `value` is `wanted` (a text, a sprite).
  template <class T, class Value>
  static const T* Under(const GameObject& object, Value (T::*value)() const, const std::string& wanted) {
    for (const Transform* child : object.GetTransform().GetChildren()) {
      const GameObject& c = child->GetGameObject();
      if (const T* t = c.GetComponent<T>(); t && (t->*value)() == wanted) return t;
      if (const T* t = Under(c, value, wanted)) return t;
    }
    return nullptr;
  }
  static const Text* TextUnder(const GameObject& object, const std::string& text) {
    return Under(object, &Text::GetText, text);
  }
  static const Image* ImageUnder(const GameObject& object, const std::string& sprite) {
    return Under(object, &Image::GetSprite, sprite);
  }
};

TEST_F(RewardLookTest, ConfettiBurstsOverThePanelFallsAndFades) {
  Start();
  BringAllHome();
  ASSERT_TRUE(IsShown(Game().WinCelebration));
  const auto* confetti = Game().WinCelebration->GetComponent<ConfettiController>();
  ASSERT_NE(confetti, nullptr);
  ASSERT_GE(confetti->pieces.size(), 40u) << "a burst, not a few dots";
  auto heights = [&] {
    std::vector<float> y;
    for (const Image* piece : confetti->pieces) {
      y.push_back(piece->GetGameObject().GetComponent<RectTransform>()->GetAnchoredPosition().y);
    }
    return y;
  };
  const std::vector<float> start = heights();
  RunSeconds(0.4);
  const std::vector<float> risen = heights();
  RunSeconds(0.8);
  const std::vector<float> fallen = heights();
  int rose = 0, fell = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    rose += risen[i] > start[i] + 50 ? 1 : 0;
    fell += fallen[i] < risen[i] - 50 ? 1 : 0;
  }
  EXPECT_GT(rose, static_cast<int>(start.size()) * 3 / 4) << "thrown up";
  EXPECT_GT(fell, static_cast<int>(start.size()) * 3 / 4) << "then falling";
  const auto [lowest, highest] = std::minmax_element(risen.begin(), risen.end());
  EXPECT_GT(*highest - *lowest, 300) << "spread out, not in a clump";
  EXPECT_GT(confetti->pieces.front()->GetColor().a, 0.5f);
  // Over the completion panel, which shows one second after the last bead.
  ASSERT_TRUE(IsShown(Game().GameCompletePanel));
  const auto& order = Game().WinCelebration->GetTransform().GetParent()->GetChildren();
  const auto at = [&](const GameObject* o) { return std::find(order.begin(), order.end(), &o->GetTransform()); };
  EXPECT_GT(at(Game().WinCelebration), at(Game().GameCompletePanel)) << "drawn later, on top";
  RunSeconds(1.5);
  EXPECT_EQ(confetti->pieces.front()->GetColor().a, 0.0f) << "faded out";
}

TEST_F(RewardLookTest, TheGiftBoxTurnsItsSunraysAndPopsWhenFull) {
  store.SetInt(prefkeys::kGiftRevealProgress, 95);
  Start();
  CompleteLevel();
  ASSERT_TRUE(IsShown(Game().Sunrays));
  EXPECT_EQ(Game().Sunrays->GetSprite(), IconSpriteId(look::kSunraysIcon));
  const auto* spin = Game().Sunrays->GetGameObject().GetComponent<ImageRotationController>();
  ASSERT_NE(spin, nullptr);
  EXPECT_NE(spin->rotationSpeed, 0);
  const float before = Game().Sunrays->GetTransform().GetEulerAngles().z;
  RunSeconds(0.5);
  EXPECT_NE(Game().Sunrays->GetTransform().GetEulerAngles().z, before) << "turning";
  // A box body that fills, under its lid and ribbon.
  EXPECT_NE(ImageUnder(Game().GiftFill->GetGameObject(), IconSpriteId(look::kGiftRibbonIcon)), nullptr);
  const float rest = Game().GiftFill->GetTransform().GetLocalScale().x;
  RunGiftMeter();
  ASSERT_EQ(Game().GiftFill->GetFillAmount(), 1.0f);
  // The pop: down to half size the moment it fills, then back to its rest with a bounce.
  EXPECT_FLOAT_EQ(rest, 0.6f);
  RunSeconds(1);
  EXPECT_NEAR(Game().GiftFill->GetTransform().GetLocalScale().x, rest, 0.01f);
}

TEST_F(RewardLookTest, TheTenTimesButtonSaysX10BesideAVideoMarkAndTheOfferSaysWhatItPays) {
  OwnEveryPack();  // no gift meter: the controls come at once
  fakes.host.SetReady("double_qtvk", true);
  Start();
  CompleteLevel();
  RunSeconds(1);
  ASSERT_TRUE(IsShown(Game().BonusLevel10xButton));
  EXPECT_NE(TextUnder(*Game().BonusLevel10xButton, "x10"), nullptr);
  EXPECT_NE(ImageUnder(*Game().BonusLevel10xButton, IconSpriteId(look::kVideoIcon)), nullptr);
  const GameObject& offer = Game().BonusLevelOfferPanel->GetGameObject();
  EXPECT_NE(TextUnder(offer, "通关奖励 " + std::to_string(Game().BonusLevelRewardCoinCount) + " 金币"), nullptr);
}

TEST_F(RewardLookTest, EveryColorButtonHasARing) {
  Start();
  for (const UIButtonConfig& layout : Game().uiButtonConfigs) {
    for (const Image* button : layout.buttons) {
      EXPECT_NE(ImageUnder(button->GetGameObject(), IconSpriteId(look::kButtonRingIcon)), nullptr)
          << button->GetGameObject().GetName();
    }
  }
}

}  // namespace
}  // namespace mb::test
