// The skins panel through the pointer: the packs' states and looks, earning a pack by
// level, selecting and the reload on closing, the main-screen badge and the hidden gesture.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/board/MagTubeController.h"
#include "src/ui/AlertJumperController.h"
#include "tests/skins/SkinsPanelFixture.h"

namespace mb::test {
namespace {

constexpr int kSports = 3;   // earned at level 10, counter from 6 to 10
constexpr int kGarden = 5;   // earned at level 20
constexpr int kSpace = 11;   // coming soon
constexpr int kFruits = 1;   // to be won at random

using SkinsPanelTest = SkinsPanelFixture;

TEST_F(SkinsPanelTest, FirstStartShowsEachKindOfPackWithItsLook) {
  StartWith(0);
  OpenPanel();
  ASSERT_TRUE(PanelOpen());
  EXPECT_TRUE(Game().UIOpen);
  EXPECT_EQ(StateOf(0), State::Selected);
  EXPECT_TRUE(Shown(Pack(0).skinIcon));
  EXPECT_TRUE(Outlined(0));
  EXPECT_EQ(PacksIn(State::Unaquired), (std::vector<int>{1, 2, 4, 6, 7, 9, 10}));
  EXPECT_TRUE(Shown(Pack(kFruits).questionMarkText));
  EXPECT_FALSE(Shown(Pack(kFruits).requiredLevelText));
  EXPECT_FALSE(Outlined(kFruits));
  EXPECT_EQ(PacksIn(State::Unaquirable), (std::vector<int>{3, 5, 8}));
  EXPECT_TRUE(Shown(Pack(kSports).questionMarkText));
  EXPECT_EQ(Pack(kSports).questionMarkText->GetGameObject().GetComponent<RectTransform>()->GetAnchoredPosition().y, 46);
  // At level 1 the counter shows the start of the pack's range, 6, and not the level itself; the
  // garden pack's counter likewise starts at 16.
  EXPECT_EQ(Pack(kSports).requiredLevelText->GetText(), "6 / 10\n关卡");
  EXPECT_EQ(Pack(kGarden).requiredLevelText->GetText(), "16 / 20\n关卡");
  // The four lists hold 1 + 7 + 3 + 2 = 13 ids, 0 to 12, with no id in two of them. Changing a
  // pack's kind in the content means moving its id here.
  EXPECT_EQ(PacksIn(State::ComingSoon), (std::vector<int>{11, 12}));
  EXPECT_TRUE(Shown(Pack(kSpace).comingSoonText));
  EXPECT_FALSE(Shown(Pack(kSpace).questionMarkText));
  EXPECT_EQ(Pack(kFruits).mainButton->GetColor(), Pack(kFruits).ButtonBackgroundUnacquiredColor);
  EXPECT_EQ(Pack(0).mainButton->GetColor(), Pack(0).ButtonBackgroundAcquiredColor);
  EXPECT_FALSE(Shown(Game().HudAlertImage)) << "nothing new: no coins, nothing earned";
}

// Stored level indexes count from 0, so index 7 is level 8. That is past the range start of 6, so
// the counter shows the real level, yet short of the 10 that would earn the pack.
TEST_F(SkinsPanelTest, TheLevelCounterFollowsTheLevelPastTheRangeStart) {
  StartWith(0, 7);  // level 8
  OpenPanel();
  EXPECT_EQ(Pack(kSports).requiredLevelText->GetText(), "8 / 10\n关卡");
  EXPECT_EQ(StateOf(kSports), State::Unaquirable);
}

// Index 9 is level 10, exactly what the sports pack asks for, while the garden pack still needs
// 20. The event is counted both before and after the panel opens, because opening must not earn
// the pack a second time.
TEST_F(SkinsPanelTest, APackEarnedByLevelIsOwnedOnceWithItsBadges) {
  StartWith(0, 9);  // level 10
  EXPECT_EQ(StoredInt("SkinAcquired_3"), 1);
  EXPECT_EQ(DesignEvents("SkinEarnedByLevel"), 1);
  EXPECT_TRUE(Shown(Game().HudAlertImage));
  EXPECT_NE(Game().HudAlertImage->GetGameObject().GetComponent<AlertJumperController>(), nullptr);
  OpenPanel();
  EXPECT_EQ(StateOf(kSports), State::Aquired);
  EXPECT_TRUE(Shown(Pack(kSports).AlertImage));
  EXPECT_TRUE(Shown(Pack(kSports).skinIcon));
  EXPECT_EQ(Pack(kSports).skinIcon->GetSprite(), Game().skinPacks[kSports].packIcon);
  EXPECT_EQ(DesignEvents("SkinEarnedByLevel"), 1) << "sent once, not at every refresh";
  EXPECT_EQ(StateOf(kGarden), State::Unaquirable);
}

TEST_F(SkinsPanelTest, SelectingAPackRemovesItsBadgeAndClosingReloadsTheLevelInIt) {
  StartWith(0, 9);
  OpenPanel();
  // Taken once the panel is open, so a later difference can come only from the tap or from
  // closing.
  const int loads = Game().beadsGeneration;
  TapPack(kSports);
  EXPECT_EQ(StateOf(kSports), State::Selected);
  EXPECT_FALSE(Shown(Pack(kSports).AlertImage));
  EXPECT_EQ(StateOf(0), State::Aquired);
  EXPECT_FALSE(Shown(Pack(0).AlertImage)) << "pack 0 never carries a badge";
  EXPECT_EQ(StoredInt("SkinMode"), 1);
  EXPECT_EQ(StoredInt("CurrentSkinID"), kSports);
  EXPECT_EQ(StoredInt("SkinPrevSelected_3"), 1);
  EXPECT_EQ(Game().beadsGeneration, loads) << "the level plays on until the panel closes";
  ClosePanel();
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(Game().UIOpen);
  // Exactly one reload, and only after the panel is closed; the new mode and pack index are
  // checked after it because the tap itself changes just the store and the buttons.
  EXPECT_EQ(Game().beadsGeneration, loads + 1);
  EXPECT_EQ(Game().skinMode, SkinMode::Skin);
  EXPECT_EQ(Game().currentSkinPackIndex, kSports);
  EXPECT_FALSE(Shown(Game().HudAlertImage)) << "the badge went with the selection";
  // And back to the colors: skin mode off.
  RunSeconds(1.2);
  OpenPanel();
  TapPack(0);
  EXPECT_EQ(StoredInt("SkinMode"), 0);
  EXPECT_EQ(StoredInt("CurrentSkinID"), 0);
  // The pack is owned but no longer selected here, the state that showed a badge before its first
  // selection. The stored SkinPrevSelected_3 mark is what tells the two cases apart.
  EXPECT_EQ(StateOf(kSports), State::Aquired);
  EXPECT_FALSE(Shown(Pack(kSports).AlertImage)) << "a pack selected once keeps no badge";
  ClosePanel();
  EXPECT_EQ(Game().skinMode, SkinMode::Standard);
}

// The level that starts over in the new pack waits for a tap like every level: it says so
// (the prompt shows as at any load), and the tap hands it over.
TEST_F(SkinsPanelTest, TheLevelReloadedOnClosingAsksForTheTapToStart) {
  // Level 10 makes the sports pack owned, so the tap on it is a real change and closing has
  // something to reload.
  StartWith(0, 9);
  OpenPanel();
  TapPack(kSports);
  ClosePanel();
  RunSeconds(1.2);
  ASSERT_TRUE(Game().gameInProgress);
  ASSERT_FALSE(Game().userTapped);
  EXPECT_TRUE(Shown(Game().TapToStartText)) << "no prompt: the screen looks stuck";
  EXPECT_EQ(Game().TapToStartText->GetText(), "点击开始游戏");
  Tap("TapToStartImage");
  EXPECT_TRUE(Game().userTapped);
  EXPECT_FALSE(Shown(Game().TapToStartText));
}

// Opened after the tap, when the color buttons show: the level that starts over waits for
// the tap with its prompt alone, as every level does, and the tap brings the buttons back.
TEST_F(SkinsPanelTest, TheLevelReloadedAfterTheTapHidesTheColorButtonsUntilTheNextTap) {
  StartWith(0, 9);
  Tap("TapToStartImage");
  // Proves the color buttons were up before the reload; without this, finding no panel afterwards
  // could just mean that they had never been shown.
  ASSERT_NE(ShownLayoutPanel(), nullptr);
  OpenPanel();
  TapPack(kSports);
  ClosePanel();
  RunSeconds(1.2);
  ASSERT_FALSE(Game().userTapped);
  ASSERT_TRUE(Shown(Game().TapToStartText));
  EXPECT_EQ(ShownLayoutPanel(), nullptr) << "the color buttons lie over the prompt";
  Tap("TapToStartImage");
  EXPECT_NE(ShownLayoutPanel(), nullptr);
}

// Covers two refusals, a pack not yet won and one coming soon. The unchanged load count shows that
// closing alone reloads nothing, and -999 is what a key that was never written reads as.
TEST_F(SkinsPanelTest, ClosingWithoutAChangeKeepsTheLevel) {
  StartWith(0);
  const int loads = Game().beadsGeneration;
  OpenPanel();
  TapPack(kFruits);  // not owned: nothing
  TapPack(kSpace);
  ClosePanel();
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Game().beadsGeneration, loads);
  EXPECT_EQ(StoredInt("SkinMode"), -999) << "nothing written";
}

// The pack is owned, so the same tap would select it if the flag were off; only the flag can
// explain the refusal. It is set before the panel opens and has to survive the opening.
TEST_F(SkinsPanelTest, PackButtonsIgnorePressesWhileTheirInputIsDisabled) {
  StartWith(0, 9);
  Game().skinUiInputDisabled = true;
  OpenPanel();
  TapPack(kSports);
  EXPECT_EQ(StateOf(kSports), State::Aquired);
  EXPECT_EQ(StoredInt("CurrentSkinID"), -999);
}

// The first two values set up the store; `bright` is the single answer expected of the main-screen
// badge, the button's alpha and its pulse alike.
struct UnlockLookCase {
  const char* name;
  int coins;
  bool candidatesLeft;
  bool bright;
};

class UnlockLookTest : public SkinsPanelFixture, public ::testing::WithParamInterface<UnlockLookCase> {};

TEST_P(UnlockLookTest, TheUnlockButtonIsBrightAndPulsingExactlyWhenAPurchaseCanRun) {
  const UnlockLookCase& c = GetParam();
  // Must come before StartWith, so that the game already finds the packs owned when it loads the
  // store.
  if (!c.candidatesLeft) OwnRandomPacksExcept({});
  // Stays at level index 0, so no pack earned by level can light the main-screen badge and blur
  // what it says about the purchase.
  StartWith(c.coins);
  EXPECT_EQ(Shown(Game().HudAlertImage), c.bright) << "the main-screen badge tells the same";
  OpenPanel();
  EXPECT_FLOAT_EQ(UnlockAlpha(), c.bright ? 1.0f : 0.6f);
  // Gives the pulse time to move the scale off 1, where it could not be told from a button at
  // rest.
  RunSeconds(0.3);
  const float scale = Game().skinsUiUnlockRandomButton->GetTransform().GetLocalScale().x;
  EXPECT_EQ(scale > 1.0f, c.bright) << "pulsing";
}

// 300 and 299 coins sit on either side of the price; 5000 coins with no candidate left shows that
// money alone is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockLookTest,
                         ::testing::Values(UnlockLookCase{"Enough", 300, true, true},
                                           UnlockLookCase{"OneShort", 299, true, false},
                                           UnlockLookCase{"NothingLeftToWin", 5000, false, false}),
                         [](const auto& unlockCase) { return std::string(unlockCase.param.name); });

TEST_F(SkinsPanelTest, TheTubeIgnoresThePointerWhileThePanelIsOpen) {
  StartWith(0);
  Tap("TapToStartImage");
  RunSeconds(1);  // the tube has dropped in
  OpenPanel();
  Transform& tube = Game().magTube->GetTransform();
  // Read after the drop and with the panel already open, so the drag is the only thing left that
  // could move the tube across the board.
  const Vec3 before = tube.GetPosition();
  script.Press({270, 500}).Drag({{270, 500}, {100, 300}}, 20).Release();
  RunFrames(script.GetRemainingFrames());
  // Compared exactly, without a tolerance: the tube must not follow the pointer even slightly.
  // Height is left out of the check.
  EXPECT_EQ(tube.GetPosition().x, before.x);
  EXPECT_EQ(tube.GetPosition().z, before.z);
}

// Element 1, element 2, element 1, each held for the hold time.
TEST_F(SkinsPanelTest, ThreeLongHoldsOwnEveryPackButThoseComingSoon) {
  StartWith(0);
  OpenPanel();
  Hold("SkinDevAccess1", 5.05);
  Hold("SkinDevAccess2", 5.05);
  EXPECT_EQ(StoredInt("SkinAcquired_1"), -999) << "not before the third hold";
  // Emptied just before the last hold, so the single line expected below belongs to the finished
  // gesture and not to earlier input.
  fakes.haptics.GetLog().Clear();
  Hold("SkinDevAccess1", 5.05);
  // Includes packs 3, 5 and 8, which are normally earned by level: the gesture grants them at
  // level 1 too.
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(StoredInt("SkinAcquired_" + std::to_string(id)), 1) << id;
  EXPECT_EQ(StoredInt("SkinAcquired_11"), -999);
  EXPECT_EQ(StoredInt("SkinAcquired_12"), -999);
  EXPECT_EQ(StateOf(kFruits), State::Aquired);
  EXPECT_TRUE(Shown(Pack(kFruits).AlertImage));
  EXPECT_EQ(StateOf(kSpace), State::ComingSoon);
  ASSERT_EQ(fakes.haptics.GetLog().GetLines().size(), 1u);
  EXPECT_NE(fakes.haptics.GetLog().GetLines()[0].find("LightImpact"), std::string::npos);
}

// The parameter is the index, 0 to 2, of the hold that is cut short.
class ShortHoldTest : public SkinsPanelFixture, public ::testing::WithParamInterface<int> {};

// A 4.9 s hold at any of the three steps starts the gesture over: the long holds after it
// do not finish it.
TEST_P(ShortHoldTest, AShortHoldAtAnyStepStartsOver) {
  StartWith(0);
  OpenPanel();
  const char* const steps[3] = {"SkinDevAccess1", "SkinDevAccess2", "SkinDevAccess1"};
  // With parameter 1 the holds last 5.05, 4.9 and 5.05 s on the right elements in the right order,
  // so only the short middle one can keep the gesture from finishing.
  for (int i = 0; i < 3; ++i) Hold(steps[i], i == GetParam() ? 4.9 : 5.05);
  EXPECT_EQ(StoredInt("SkinAcquired_1"), -999);
  EXPECT_EQ(StateOf(kFruits), State::Unaquired);
}

INSTANTIATE_TEST_SUITE_P(Steps, ShortHoldTest, ::testing::Values(0, 1, 2));

// The same two elements, held as often and as long as in the full gesture, but as 2, 1, 1: only
// the order differs, so the order alone must stop it.
TEST_F(SkinsPanelTest, TheWrongOrderStartsOver) {
  StartWith(0);
  OpenPanel();
  for (const char* step : {"SkinDevAccess2", "SkinDevAccess1", "SkinDevAccess1"}) Hold(step, 5.05);
  EXPECT_EQ(StoredInt("SkinAcquired_1"), -999);
}

}  // namespace
}  // namespace mb::test
