// A damaged store or a short pack list: the game plays on in the standard colors with a
// warning, never indexes beyond a list and never writes a key of its own making.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/skins/SkinsPanelFixture.h"

namespace mb::test {
namespace {

class SkinsBadInputTest : public SkinsPanelFixture {
 protected:
  /// Keys of the store that the game's format does not list, or that name no pack.
  std::vector<std::string> UnlistedKeys(int packCount) {
    static const char* const kFixed[] = {"CurrentLevel", "GameIterationCount", "EarnedCoins", "RandomPurchaseCount",
                                         "PlayBonusLevel", "CurrentBonusLevel", "SkinMode", "CurrentSkinID",
                                         "WinTextIndex", "GiftRevealProgress", "CoinRvCount",
                                         "GiftRvSkinAcquiredCount", "EnableHaptic", "NewUser"};
    std::vector<std::string> unlisted;
    for (const auto& [key, value] : store.Entries()) {
      bool listed = false;
      for (const char* fixed : kFixed) listed = listed || key == fixed;
      for (const char* prefix : {"SkinAcquired_", "SkinPrevSelected_"}) {
        const std::string p = prefix;
        if (key.rfind(p, 0) != 0) continue;
        for (int id = 0; id < packCount; ++id) listed = listed || key == p + std::to_string(id);
      }
      if (!listed && !planted_.count(key)) unlisted.push_back(key);
    }
    return unlisted;
  }
  void Plant(const std::string& key, int value) {
    store.SetInt(key, value);
    planted_.insert(key);
  }
  std::set<std::string> planted_;
  std::vector<std::string> warnings_;
  Log::Capture capture_{[this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings_.emplace_back(line);
  }};
};

class StoredSkinTest : public SkinsBadInputTest, public ::testing::WithParamInterface<int> {};

// 0 and ids beyond the packs name nothing to play; pack 11 is coming soon and has 4 objects
// where the first skin level uses ids up to 1 (fits) and the fourth up to 5 (does not).
TEST_P(StoredSkinTest, AStoredSkinThatCannotPlayTheLevelPlaysTheStandardColors) {
  store.SetInt("SkinMode", 1);
  store.SetInt("CurrentSkinID", GetParam());
  StartWith(0, 3);  // skin level 4 uses skin ids 0, 3, 4, 5
  EXPECT_EQ(Game().skinMode, SkinMode::Standard);
  EXPECT_EQ(Game().currentSkinPackIndex, 0);
  EXPECT_FALSE(Game().finalColorsInLevel.empty());
  ASSERT_FALSE(Game().balls.empty());
  bool warned = false;
  for (const std::string& w : warnings_) warned = warned || w.find("stored skin") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_EQ(StoredInt("CurrentSkinID"), GetParam()) << "the store is left as it was";
  OpenPanel();
  EXPECT_TRUE(UnlistedKeys(static_cast<int>(Game().skinPacks.size())).empty());
}

INSTANTIATE_TEST_SUITE_P(Ids, StoredSkinTest, ::testing::Values(0, -1, 13, 99, 11),
                         [](const auto& testCase) {
                           return testCase.param < 0 ? "Minus" + std::to_string(-testCase.param) : std::to_string(testCase.param);
                         });

TEST_F(SkinsBadInputTest, AStoredIdBeyondThePacksShowsTheStandardColorsSelected) {
  store.SetInt("SkinMode", 1);
  store.SetInt("CurrentSkinID", 99);
  StartWith(0);
  OpenPanel();
  EXPECT_EQ(StateOf(0), State::Selected);
  EXPECT_EQ(PacksIn(State::Selected), (std::vector<int>{0}));
}

TEST_F(SkinsBadInputTest, PackKeysForIdsThatNoPackHasAreLeftAlone) {
  Plant("SkinAcquired_50", 1);
  Plant("SkinPrevSelected_-3", 1);
  Plant("SkinAcquired_-1", 1);
  StartWith(300);
  OpenPanel();
  EXPECT_EQ(Game().GetListOfUnacquiredSkinIDs(), (std::vector<int>{1, 2, 4, 6, 7, 9, 10}));
  TapUnlock();
  RunSeconds(3.3);
  EXPECT_EQ(StoredInt("RandomPurchaseCount"), 1);
  EXPECT_TRUE(UnlistedKeys(static_cast<int>(Game().skinPacks.size())).empty());
}

TEST_F(SkinsBadInputTest, ButtonsBeyondAShortPackListStayHiddenAndOutOfEveryChoice) {
  store.SetString("NewUser", "true");
  store.SetInt("EarnedCoins", 300);
  Build();
  const std::size_t buttons = Game().skinSelectButtons.size();
  Game().skinPacks.resize(10);  // packs 10, 11 and 12 gone
  RunFrames(1);
  RunSeconds(1.2);
  ASSERT_EQ(Game().skinSelectButtons.size(), buttons);
  for (std::size_t i = 10; i < buttons; ++i) {
    EXPECT_FALSE(Game().skinSelectButtons[i]->GetGameObject().IsActiveSelf()) << i;
    EXPECT_FALSE(Game().skinSelectButtons[i]->IsBound()) << i;
  }
  bool warned = false;
  for (const std::string& w : warnings_) warned = warned || w.find("has no pack") != std::string::npos;
  EXPECT_TRUE(warned);
  OpenPanel();
  EXPECT_EQ(Game().GetListOfUnacquiredSkinIDs(), (std::vector<int>{1, 2, 4, 6, 7, 9}));
  Hold("SkinDevAccess1", 5.05);
  Hold("SkinDevAccess2", 5.05);
  Hold("SkinDevAccess1", 5.05);
  EXPECT_EQ(StoredInt("SkinAcquired_9"), 1);
  EXPECT_TRUE(UnlistedKeys(10).empty()) << "nothing written for the packs that are gone";
}

}  // namespace
}  // namespace mb::test
