// Level loading: which level is played, with which colors or skins, buttons, board and tube.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BoardController.h"
#include "src/board/MagTubeController.h"
#include "src/ui/Guide_scr.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

using ::testing::ElementsAre;
using C = BallColor;

// Tests set `content` and `store` before Start(), because Start() builds the game and loads its
// first level in one go. To change level within a running game they write the stored index and
// call LoadLevel() again.
class LevelLoadTest : public StartupFixture {
 protected:
  /// Appends copies of the first levels (and their skin levels) until there are `count`.
  void GrowLevelsTo(std::size_t count) {
    // The index trails the growing end, so copies are copied in turn: from 3 levels, the fourth
    // copy is taken from index 3, itself a copy of level 0. The level list must not be empty, and
    // the skin list must be at least as long as the level list.
    for (std::size_t i = 0; content.levels.size() < count; ++i) {
      content.levels.push_back(content.levels[i]);
      content.skinLevels.push_back(content.skinLevels[i]);
    }
  }
  /// The template the current level was cloned from, found by its name.
  std::string CurrentLevelName() { return Game().currentLevel->GetGameObject().GetName(); }
  // The enum value is the index into the scheme table, so the order of the schemes has to match
  // the order of BallColor.
  Color SpriteColorOf(BallColor c) {
    return content.ballColorSchemes[static_cast<std::size_t>(c)].SpriteColor;
  }
};

TEST_F(LevelLoadTest, FirstStartWithAnEmptyStorePlaysTheFirstLevelWithTheGuide) {
  Start();
  EXPECT_EQ(Game().currentLevelIndex, 0);
  EXPECT_EQ(Game().completeGameIterationCount, 0);
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 1");
  EXPECT_EQ(Game().skinMode, SkinMode::Standard);
  EXPECT_EQ(Game().HudCoinCountText->GetText(), "0");
  EXPECT_EQ(Game().skinsUnlockRandomButtonCoinCountText->GetText(), "300");
  EXPECT_EQ(Game().skinsUiWatchRVButtonCoinCountText->GetText(), "200");
  EXPECT_TRUE(Game().enableHaptic);
  ASSERT_NE(Guide_scr::Instance, nullptr);
  EXPECT_TRUE(Guide_scr::Instance->GetGameObject().IsActiveSelf()) << "the tutorial runs";
  EXPECT_EQ(CurrentLevelName(), "Level 0");
  EXPECT_NE(Game().currentLevel, Game().levels[0]) << "a clone is played, not the template";
  // HasKey tells a missing key from a stored 0, which reading the index would not, as both play
  // level 0.
  EXPECT_FALSE(store.HasKey("CurrentLevel")) << "loading writes no progress";
}

TEST_F(LevelLoadTest, FromTheSecondLevelOnTheGuideIsHidden) {
  store.SetInt("CurrentLevel", 1);
  Start();
  ASSERT_NE(Guide_scr::Instance, nullptr);
  EXPECT_FALSE(Guide_scr::Instance->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 2");
}

TEST_F(LevelLoadTest, ForcedLevelIsStoredAndPlayedAtEveryLoad) {
  // Index 12 exists only in a list of at least thirteen levels. The label shows the index plus
  // one, hence 13 below.
  GrowLevelsTo(13);
  content.settings.ForceToLevelID = 12;
  store.SetInt("CurrentLevel", 5);
  Start();
  EXPECT_EQ(Game().currentLevelIndex, 12);
  EXPECT_EQ(StoredInt("CurrentLevel"), 12);
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 13");
  // Overwrites the forced index, so the second load has to apply the setting again; keeping the
  // value from the first load in the store would no longer be enough.
  store.SetInt("CurrentLevel", 3);
  Game().LoadLevel();
  EXPECT_EQ(Game().currentLevelIndex, 12);
}

TEST_F(LevelLoadTest, StoredLevelBeyondTheListPlaysTheFirstLevelAndKeepsTheStore) {
  const int count = static_cast<int>(content.levels.size());
  // `count` is the first index past the end, the tightest case; the others lie far beyond it and
  // below zero. The store must still hold the odd value afterwards, so the fallback to level 0
  // applies to what is played and not to what is saved.
  for (const int stored : {count, count + 28, -3}) {
    store.SetInt("CurrentLevel", stored);
    Restart();
    EXPECT_EQ(Game().currentLevelIndex, 0) << stored;
    EXPECT_EQ(CurrentLevelName(), "Level 0") << stored;
    EXPECT_EQ(StoredInt("CurrentLevel"), stored) << "the load writes no progress";
  }
}

TEST_F(LevelLoadTest, EachPassOffsetsTheColorsByTwelveWhileTheTemplateKeepsItsOwn) {
  // One finished pass shifts each color by twelve places in the scheme list: Red becomes
  // LightOrange and Blue becomes Brown. The shifted colors go to finalColorsInLevel, and the
  // template has to stay as authored, or the next load would shift colors that were shifted
  // already.
  content.levels[0].colorsInLevel = {C::Red, C::Blue};
  store.SetInt("GameIterationCount", 1);
  Start();
  EXPECT_THAT(Game().finalColorsInLevel, ElementsAre(C::LightOrange, C::Brown));
  EXPECT_THAT(Game().levels[0]->colorsInLevel, ElementsAre(C::Red, C::Blue));
  EXPECT_EQ(Game().LevelText->GetText(), "关卡 " + std::to_string(content.levels.size() + 1))
      << "index 0 + 1 pass of every level + 1";
  // Buttons and tube must take the shifted colors as well; reading the authored list at any of
  // these places would show Red or Blue.
  const UIButtonConfig& layout = CurrentLayout();
  EXPECT_EQ(layout.buttons[0]->GetColor(), SpriteColorOf(C::LightOrange));
  EXPECT_EQ(layout.buttons[1]->GetColor(), SpriteColorOf(C::Brown));
  EXPECT_EQ(Game().magTube->ballColor, C::LightOrange);
}

TEST_F(LevelLoadTest, ColorOffsetWrapsAroundTheSchemes) {
  Start();
  struct Case {
    int pass;
    BallColor authored;
    BallColor played;
  };
  // The offsets add up: three passes take Blue to MetallicYellow, and one more pass from there
  // gives Tan, the same as four passes from Blue. Pass -1 checks that a negative offset also wraps
  // to a valid color instead of indexing before the list.
  for (const Case& c : {Case{0, C::Blue, C::Blue}, Case{1, C::Blue, C::Brown},
                        Case{2, C::Blue, C::MetallicBlack}, Case{3, C::Blue, C::MetallicYellow},
                        Case{4, C::Blue, C::Tan}, Case{1, C::MetallicYellow, C::Tan},
                        Case{-1, C::Blue, C::MetallicBlue}}) {
    // The pass count is set on the running game without a new load, since the color method works
    // from this field when it is called.
    Game().completeGameIterationCount = c.pass;
    EXPECT_EQ(Game().GetLevelColorWithIterationOffset(c.authored), c.played) << c.pass;
  }
}

TEST_F(LevelLoadTest, LayoutIsChosenByTheColorCountLeftAfterExclusions) {
  // Level 16 is authored with LightRed, Green, Blue, Yellow and leaves Green out.
  store.SetInt("CurrentLevel", 16);
  Start();
  EXPECT_THAT(Game().finalColorsInLevel, ElementsAre(C::LightRed, C::Blue, C::Yellow));
  const UIButtonConfig& layout = CurrentLayout();
  EXPECT_EQ(layout.numColorsForLevel, 3);
  EXPECT_EQ(ShownLayoutPanel(), nullptr) << "the buttons wait for the first tap";
  // Buttons follow the filtered list and not the authored one: with Green left out, the second
  // button shows Blue. The skin icons stay hidden because this is a standard level.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.buttons[i]->GetColor(), SpriteColorOf(Game().finalColorsInLevel[i])) << i;
    EXPECT_FALSE(layout.skinIcons[i]->GetGameObject().IsActiveSelf());
  }
  // Both arguments are UI components, so their positions are read through the RectTransform on the
  // object that carries them.
  auto anchored = [](const Component* c) {
    return c->GetGameObject().GetComponent<RectTransform>()->GetAnchoredPosition();
  };
  // The selection marker starts on the first button, in step with the tube color checked next.
  EXPECT_EQ(anchored(layout.SelectedButtonImage), anchored(layout.buttons[0]));
  EXPECT_EQ(Game().magTube->ballColor, C::LightRed) << "the tube starts on the first button's color";
  EXPECT_FALSE(Game().magTube->GetGameObject().IsActiveSelf()) << "shown by the hand-over";
}

TEST_F(LevelLoadTest, LevelActivatesItsBoardTubeSurfaceAndBackground) {
  // Level 14 has the floor surface on the first board; level 10 a turning board.
  store.SetInt("CurrentLevel", 14);
  Start();
  const LevelController& level = content.levels[14];
  // Checks each board and not just the chosen one, so a board left active next to it would fail
  // too.
  for (std::size_t i = 0; i < Game().boards.size(); ++i) {
    EXPECT_EQ(Game().boards[i]->GetGameObject().IsActiveSelf(), static_cast<int>(i) == level.boardIndex) << i;
  }
  EXPECT_EQ(Game().board, Game().boards[static_cast<std::size_t>(level.boardIndex)]);
  EXPECT_EQ(Game().magTube, Game().magTubes[static_cast<std::size_t>(level.magTubeIndex)]);
  EXPECT_TRUE(Game().Surface->IsActiveSelf());
  EXPECT_EQ(Game().mainCamera->backgroundColor, level.backgroundColor);
  // Only x and z are compared with the start position; the height of the tube is left open here.
  const Vec3 start = Game().board->magTubeStartPosition->GetPosition();
  const Vec3 tube = Game().magTube->GetTransform().GetPosition();
  EXPECT_FLOAT_EQ(tube.x, start.x);
  EXPECT_FLOAT_EQ(tube.z, start.z);

  store.SetInt("CurrentLevel", 10);
  Game().LoadLevel();
  EXPECT_EQ(Game().board->rotationSpeed, content.levels[10].boardRotationSpeed);
  EXPECT_TRUE(Game().board->rotating);
  store.SetInt("CurrentLevel", 0);
  // The surface was active for level 14, so it must have been switched off since. A load that
  // could only switch it on would pass the first half of this test and fail here.
  Game().LoadLevel();
  EXPECT_FALSE(Game().Surface->IsActiveSelf()) << "level 0 has none";
}

TEST_F(LevelLoadTest, SkinModeClonesTheSkinLevelAndShowsThePacksObjects) {
  // Mode, pack and level index are all read from the store, so the three keys must be in place
  // before Start().
  store.SetInt("SkinMode", 1);
  store.SetInt("CurrentSkinID", 1);
  store.SetInt("CurrentLevel", 2);
  Start();
  EXPECT_EQ(Game().skinMode, SkinMode::Skin);
  EXPECT_EQ(Game().currentSkinPackIndex, 1);
  EXPECT_EQ(CurrentLevelName(), "SkinLevel 2");
  EXPECT_EQ(Game().finalSkinIdsInLevel, content.skinLevels[2].skinIdsInLevel);
  const SkinPack& pack = Game().skinPacks[1];
  const UIButtonConfig& layout = CurrentLayout();
  ASSERT_EQ(static_cast<std::size_t>(layout.numColorsForLevel), Game().finalSkinIdsInLevel.size());
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    // An id in the level is a position in the pack's own list, and the object found there leads to
    // the record with color and icon. The same level therefore shows different objects with a
    // different pack.
    const SkinObject object = pack.skinsInPack[static_cast<std::size_t>(Game().finalSkinIdsInLevel[i])];
    const SkinObjectData* record = Game().GetSkinObjectData(object);
    // ASSERT ends the test at a missing record, because the following checks read through the
    // pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(layout.buttons[i]->GetColor(), record->SpriteColor) << i;
    EXPECT_TRUE(layout.skinIcons[i]->GetGameObject().IsActiveSelf());
    EXPECT_EQ(layout.skinIcons[i]->GetSprite(), record->SkinObjectIcon);
  }
  EXPECT_EQ(Game().magTube->skinObject,
            pack.skinsInPack[static_cast<std::size_t>(Game().finalSkinIdsInLevel[0])]);
}

TEST_F(LevelLoadTest, SkinExclusionsWorkByValue) {
  // The exclude list names ids, not positions. Excluding 3 drops both entries with that value and
  // leaves 5; taken as a position, 3 would lie past the end of this three-entry list.
  content.skinLevels[0].skinIdsInLevel = {3, 5, 3};
  content.skinLevels[0].skinIdsToExclude = {3};
  store.SetInt("SkinMode", 1);
  store.SetInt("CurrentSkinID", 1);
  Start();
  EXPECT_THAT(Game().finalSkinIdsInLevel, ElementsAre(5));
}

TEST_F(LevelLoadTest, BonusLevelsPlayInTurnAcrossRestarts) {
  store.SetInt("PlayBonusLevel", 1);
  Start();
  EXPECT_EQ(CurrentLevelName(), "BonusLevel 0");
  EXPECT_TRUE(Game().isBonusLevel);
  EXPECT_TRUE(Game().playingBonusLevel);
  EXPECT_EQ(Game().LevelText->GetText(), "奖励关卡");
  EXPECT_FALSE(Game().openSkinsUIButton->IsActiveSelf());
  // The load uses up the request and moves the cycle on at once, before the level is completed.
  // Restarting in the middle of a bonus level therefore leads to a standard level.
  EXPECT_EQ(StoredInt("PlayBonusLevel"), 0);
  EXPECT_EQ(StoredInt("CurrentBonusLevel"), 1);
  EXPECT_EQ(fakes.analytics.GetLog().Count("SendProgressionEvent"), 0) << "bonus levels report no start";

  Restart();
  EXPECT_EQ(CurrentLevelName(), "Level 0");
  EXPECT_FALSE(Game().isBonusLevel);
  EXPECT_TRUE(Game().openSkinsUIButton->IsActiveSelf());

  // The position in the cycle survived the standard level in between, so a new request goes on
  // with number 1.
  store.SetInt("PlayBonusLevel", 1);
  Restart();
  EXPECT_EQ(CurrentLevelName(), "BonusLevel 1");
  EXPECT_EQ(StoredInt("CurrentBonusLevel"), 2);
}

TEST_F(LevelLoadTest, StoredBonusIndexOutOfRangeRestartsTheCycle) {
  const int count = static_cast<int>(content.bonusLevels.size());
  // Each bad index plays bonus level 0 and stores 1, the position after the one played, so the bad
  // value is gone after one load.
  for (const int stored : {count, count + 6, -1}) {
    // The request has to be set again in each round, because the load before it reset the flag to
    // 0.
    store.SetInt("PlayBonusLevel", 1);
    store.SetInt("CurrentBonusLevel", stored);
    Restart();
    EXPECT_EQ(CurrentLevelName(), "BonusLevel 0") << stored;
    EXPECT_EQ(StoredInt("CurrentBonusLevel"), 1) << stored;
  }
}

TEST_F(LevelLoadTest, BonusLevelWithSkinsPicksAnUnownedPackAndEveryStandardLoadForgetsIt) {
  ASSERT_TRUE(content.bonusLevels[1].bonusLevelUseSkins);
  store.SetInt("PlayBonusLevel", 1);
  store.SetInt("CurrentBonusLevel", 1);
  Start();
  EXPECT_EQ(Game().skinMode, SkinMode::Skin);
  // 0 means that no pack was picked, which is also what the standard load below resets it to. A
  // real pick is therefore at least 1, and the ASSERT checks that before the value is used as an
  // index.
  const int picked = Game().bonusLevelSkinID;
  ASSERT_GE(picked, 1);
  EXPECT_EQ(Game().currentSkinPackIndex, picked);
  const SkinPack& pack = Game().skinPacks[static_cast<std::size_t>(picked)];
  EXPECT_TRUE(pack.availableForRandomSelection);
  EXPECT_FALSE(pack.ComingSoon);

  Game().LoadLevel();  // the flag was consumed: a standard level
  EXPECT_EQ(Game().bonusLevelSkinID, 0);
  EXPECT_EQ(Game().skinMode, SkinMode::Standard);
}

TEST_F(LevelLoadTest, BonusLevelWithSkinsFallsBackToAnyPackWhenAllAreOwned) {
  // Marks the packs from 1 on as owned, so that no unowned pack is left to pick. The test then
  // asks only for a pack that is not ComingSoon; the condition on random selection from the test
  // above is not repeated.
  for (std::size_t id = 1; id < content.skinPacks.size(); ++id) {
    store.SetInt("SkinAcquired_" + std::to_string(id), 1);
  }
  store.SetInt("PlayBonusLevel", 1);
  store.SetInt("CurrentBonusLevel", 1);
  Start();
  const int picked = Game().bonusLevelSkinID;
  ASSERT_GE(picked, 1);
  EXPECT_FALSE(Game().skinPacks[static_cast<std::size_t>(picked)].ComingSoon);
}

TEST_F(LevelLoadTest, EveryLoadClonesAFreshLevelAndLeavesTheOldCloneInactive) {
  Start();
  LevelController* first = Game().currentLevel;
  Game().LoadLevel();
  LevelController* second = Game().currentLevel;
  EXPECT_NE(first, second);
  // The first clone is still read through its pointer after the second load, so a load must
  // deactivate the old level and not destroy it at once.
  EXPECT_FALSE(first->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(second->GetGameObject().IsActiveSelf());
}

TEST_F(LevelLoadTest, TestLevelIsTheScenesOwnObjectAndMovesOnAPassAtEveryLoad) {
  ASSERT_TRUE(content.testLevel.has_value());
  content.settings.enableTestLevel = true;
  // The colors, the empty exclude list and the switch are set before Start(), so that exactly
  // these three colors are played.
  content.testLevel->colorsInLevel = {C::Red, C::Blue, C::Green};
  content.testLevel->colorIndexesToExclude = {};
  store.SetInt("GameIterationCount", 1);
  Start();
  EXPECT_EQ(Game().LevelText->GetText(), "TEST LEVEL");
  EXPECT_EQ(CurrentLevelName(), "TestLevel");
  EXPECT_THAT(Game().finalColorsInLevel, ElementsAre(C::LightOrange, C::Brown, C::LightBlue));
  // Blue shows the step: with a stored pass of 1 the first load plays Brown, one pass on, and this
  // load plays MetallicBlack, two passes on, though no level was completed in between.
  Game().LoadLevel();
  EXPECT_EQ(CurrentLevelName(), "TestLevel");
  EXPECT_THAT(Game().finalColorsInLevel,
              ElementsAre(C::MetallicOrange, C::MetallicBlack, C::MetallicBlue));
}

// A tablet-aspect screen shows the tap area at half scale, and the pack grid and the color
// buttons at half scale or more (as large as a finger or their room asks, see the layout
// tests); a phone shows all three as made.
TEST_F(LevelLoadTest, TabletScreensShowTheTapAreaAtHalfScaleAndTheButtonsAtHalfOrMore) {
  struct Case {
    int width, height;
    bool tablet;
  };
  // Width over height is 0.56 and 0.46 for the two phones and 0.75 for the tablet. The screen is
  // an option of the build, so each case needs a new game.
  for (const Case& c : {Case{1080, 1920, false}, Case{1536, 2048, true}, Case{1242, 2688, false}}) {
    Restart({.screen = Screen{c.width, c.height}});
    EXPECT_EQ(Game().screenIsTabletAspect(), c.tablet) << c.width;
    EXPECT_EQ(Game().TapToStartImage->GetTransform().GetLocalScale(), Vec3::One() * (c.tablet ? 0.5f : 1.0f))
        << c.width;
    // The scale sits on the first child of the layout panel, the row of buttons, and not on the
    // panel itself.
    const Transform* row = CurrentLayout().buttonConfigPanel->GetTransform().GetChild(0);
    // The cast gives both entries the type const Transform*; a braced list in a range-for needs
    // one common type.
    for (const Transform* shrunk : {static_cast<const Transform*>(&Game().skinButtonsContainer->GetTransform()), row}) {
      const Vec3 scale = shrunk->GetLocalScale();
      // Comparing with One() times x checks that the scale is uniform, so the limits below need to
      // look at x alone.
      EXPECT_EQ(scale, Vec3::One() * scale.x) << c.width << " " << shrunk->GetGameObject().GetName();
      if (c.tablet) {
        EXPECT_GE(scale.x, 0.5f) << c.width << " " << shrunk->GetGameObject().GetName();
      } else {
        EXPECT_EQ(scale.x, 1.0f) << c.width << " " << shrunk->GetGameObject().GetName();
      }
    }
  }
}

TEST_F(LevelLoadTest, SkipButtonShowsExactlyWhenTheSkipVideoIsReady) {
  for (const bool ready : {true, false}) {
    fakes.host.SetReady("pass_qtvk", ready);
    // Clears the points logged by the round before; the round with a ready video sends one, which
    // would otherwise be counted in the round without.
    fakes.host.GetLog().Clear();
    Restart();
    EXPECT_EQ(Game().SkipButton->IsActiveSelf(), ready);
    const bool shownPoint = fakes.host.GetLog().Count("SendPoint") > 0;
    EXPECT_EQ(shownPoint, ready) << "a ready skip video counts as shown";
  }
}

}  // namespace
}  // namespace mb::test
