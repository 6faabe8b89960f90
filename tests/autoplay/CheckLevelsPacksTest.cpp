// check-levels and the skin packs: skin levels take the selectable packs in turn, or with
// --all-packs each skin level is played with every one of them; and each is really played
// in its pack.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "app/GameSetup.h"
#include "app/autoplay/CheckLevels.h"

namespace mb {
namespace {

/// The bundled content with only its first three skin levels.
GameContent SkinLevelsOnly() {
  std::ostringstream err;
  std::optional<GameContent> content = LoadCheckedContent("", err);
  EXPECT_TRUE(content) << err.str();
  if (!content) return {};
  content->levels.clear();
  content->skinLevels.resize(3);
  content->bonusLevels.clear();
  return *content;
}

CheckSettings Short() {
  CheckSettings settings;
  settings.frameBudget = 1;  // the pack is what counts here, not the clearing
  return settings;
}

TEST(CheckLevelsPacksTest, SelectablePacksAreThoseAPlayerCanHave) {
  EXPECT_EQ(SelectableSkinPacks(SkinLevelsOnly()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(CheckLevelsPacksTest, SkinLevelsTakeThePacksInTurn) {
  const std::vector<LevelCheck> checks = CheckAllLevels(SkinLevelsOnly(), Short());
  ASSERT_EQ(checks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(checks[static_cast<std::size_t>(i)].index, i);
    EXPECT_EQ(checks[static_cast<std::size_t>(i)].pack, i + 1);
  }
  EXPECT_EQ(LevelCheckName(checks[2]), "skin level 3 / pack 3");
}

TEST(CheckLevelsPacksTest, AllPacksPlaysEverySkinLevelWithEveryPack) {
  CheckSettings settings = Short();
  settings.allPacks = true;
  settings.jobs = 4;
  const std::vector<LevelCheck> checks = CheckAllLevels(SkinLevelsOnly(), settings);
  std::set<std::pair<int, int>> played;
  for (const LevelCheck& c : checks) {
    played.insert({c.index, c.pack});
    EXPECT_EQ(c.problem.find("standard colors"), std::string::npos) << LevelCheckName(c) << ": " << c.problem;
  }
  EXPECT_EQ(checks.size(), 30u);
  EXPECT_EQ(played.size(), 30u);
}

}  // namespace
}  // namespace mb
