// The two placements of the reward controls and the gold-star animation, which scene
// controls may call.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameSceneUi.h"
#include "src/game/Progress.h"
#include "tests/rewards/CompletionFixture.h"

namespace mb::test {
namespace {

class RewardLayoutTest : public CompletionFixture {
 protected:
  static Vec2 At(const Component* element) {
    return element->GetGameObject().GetComponent<RectTransform>()->GetWorldPosition();
  }
  static Vec2 At(const GameObject* element) {
    return element->GetComponent<RectTransform>()->GetWorldPosition();
  }
};

TEST_F(RewardLayoutTest, ResetPosPutsTheControlsUnderTheGiftAtTheGiftButtonsX) {
  Start();
  // Move the gift button aside so that its x differs from the others'.
  auto* gift = Game().GetTheGiftButton->GetGameObject().GetComponent<RectTransform>();
  gift->SetWorldPosition({300, 900});
  Game().ResetPos();
  const float giftHeight = At(Game().GiftFill).y;
  for (const Vec2 p : {At(Game().GetTheGiftButton), At(Game().BonusLevel10xButton)}) {
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.y, giftHeight - 500);
  }
  for (const Vec2 p : {At(Game().LoseTheGiftText), At(Game().SkipBonusLevelRewardText)}) {
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.y, giftHeight - 700);
  }
}

TEST_F(RewardLayoutTest, GiftPosPutsThemBackAtTheHeightsRecordedAtStartUp) {
  Start();
  Game().ResetPos();
  Game().GiftPos();
  EXPECT_FLOAT_EQ(At(Game().GetTheGiftButton).y, Game().originalNextBtnPosY);
  EXPECT_FLOAT_EQ(At(Game().BonusLevel10xButton).y, Game().originalNextBtnPosY);
  EXPECT_FLOAT_EQ(At(Game().LoseTheGiftText).y, Game().originalNoThanksPosY);
  EXPECT_FLOAT_EQ(At(Game().SkipBonusLevelRewardText).y, Game().originalNoThanksPosY);
}

TEST_F(RewardLayoutTest, GoldStarsPopFromTheLastOneOnAndSettle) {
  Start();
  Scene& scene = engine->GetScene();
  for (int i = 0; i < 3; ++i) {
    GameObject* star = ui::Hidden(scene.CreateObject("GoldStar"));
    Game().GoldStars.push_back(star);
  }
  Game().BigStar = scene.CreateObject("BigStar");
  Game().SpinAndScaleGoldStars(1.0f, 0.5f, false);
  EXPECT_FALSE(Game().BigStar->IsActiveSelf());
  for (GameObject* star : Game().GoldStars) EXPECT_TRUE(star->IsActiveSelf());
  RunSeconds(0.25);
  // The last star has popped to 3; the first still waits for its delay of 2 x 0.5 s.
  EXPECT_NEAR(Game().GoldStars[2]->GetTransform().GetLocalScale().x, 3.0f, 0.1f);
  EXPECT_FLOAT_EQ(Game().GoldStars[0]->GetTransform().GetLocalScale().x, 1.0f);
  RunSeconds(2.0);
  for (GameObject* star : Game().GoldStars) {
    EXPECT_NEAR(star->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(star->GetTransform().GetLocalEulerAngles().z, 0.0f, 0.5f) << "a whole turn";
  }
}

struct OfferScreen {
  const char* name;
  int width, height;
};

class BonusOfferCoverTest : public CompletionFixture, public ::testing::WithParamInterface<OfferScreen> {};

// The bonus offer covers the whole screen while it is up, a tablet's and a landscape window's
// wider canvas too (it covered a column of the phone's width, the completion panel and the
// HUD showing lighter at its sides), and waits wholly below the screen before it slides in.
TEST_P(BonusOfferCoverTest, TheBonusOfferCoversTheWholeScreen) {
  const OfferScreen& s = GetParam();
  store.SetInt(prefkeys::kCurrentLevel, 9);  // a tenth level: the offer follows
  Start(GameOptions{.screen = Screen{s.width, s.height}});
  const Rect waiting = Game().BonusLevelOfferPanel->GetWorldRect();
  EXPECT_LE(waiting.Max().y, 0) << "below the screen";
  CompleteLevel();
  RunSeconds(1.5);  // the offer's wait and slide
  ASSERT_EQ(Game().BonusLevelOfferPanel->GetAnchoredPosition(), (Vec2{0, 0})) << "the offer is up";
  const Rect r = Game().BonusLevelOfferPanel->GetWorldRect();
  EXPECT_LE(r.x, 0);
  EXPECT_LE(r.y, 0);
  EXPECT_GE(r.Max().x, static_cast<float>(s.width));
  EXPECT_GE(r.Max().y, static_cast<float>(s.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, BonusOfferCoverTest,
                         ::testing::Values(OfferScreen{"phone", 540, 1170}, OfferScreen{"tablet", 1536, 2048},
                                           OfferScreen{"landscape", 1280, 720}),
                         [](const auto& param) { return std::string(param.param.name); });

struct PanelScreen {
  const char* name;
  int width, height;
  std::optional<Screen> openedAs = {};  ///< the window's shape when the game started, when it differs
};

class CompletionPanelPlaceTest : public CompletionFixture, public ::testing::WithParamInterface<PanelScreen> {};

// The completion panel's win text and coins show under the dimmed level title and progress
// bar on every screen (a tablet's and a landscape window's canvas is shorter than a phone's,
// and the text laid out about the middle sat over them), and its lowest control stays on the
// screen. So it does in a window that has changed its shape since the game started.
TEST_P(CompletionPanelPlaceTest, TheWinTextShowsUnderTheHudAndTheControlsOnScreen) {
  const PanelScreen& s = GetParam();
  Start(GameOptions{.screen = s.openedAs.value_or(Screen{s.width, s.height})});
  if (s.openedAs) {
    script.Resize(s.width, s.height);
    RunFrames(1);
  }
  CompleteLevel();
  RunSeconds(3);  // the panel and the gift meter
  ASSERT_TRUE(IsShown(Game().WinText));
  const auto rectOf = [](const GameObject& object) { return object.GetComponent<RectTransform>()->GetWorldRect(); };
  const float hud = std::min(rectOf(Game().LevelText->GetGameObject()).y, rectOf(*Game().ProgressContainer).y);
  EXPECT_LT(rectOf(Game().WinText->GetGameObject()).Max().y, hud) << "the win text covers the HUD";
  EXPECT_LT(rectOf(Game().WinCoinCount->GetGameObject()).Max().y, rectOf(Game().WinText->GetGameObject()).y);
  // Where the lowest controls show when their turn comes.
  for (const GameObject* control : {Game().GoToNextButton, &Game().SkipBonusLevelRewardText->GetGameObject(),
                                    &Game().LoseTheGiftText->GetGameObject()}) {
    EXPECT_GE(rectOf(*control).y, 0) << control->GetName() << " runs off the screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CompletionPanelPlaceTest,
                         ::testing::Values(PanelScreen{"phone", 540, 1170}, PanelScreen{"tablet", 1536, 2048},
                                           PanelScreen{"small_tablet", 900, 1200}, PanelScreen{"landscape", 1280, 720},
                                           PanelScreen{"wide_landscape", 1920, 1080},
                                           PanelScreen{"phone_made_landscape", 1920, 1080, Screen{540, 1170}},
                                           PanelScreen{"landscape_made_phone", 540, 1170, Screen{1920, 1080}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb::test
