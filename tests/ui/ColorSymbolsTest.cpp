// Color-blind symbols on the whole game, through the pointer: off at first; the settings
// menu's switch turns them on and off and keeps the choice in the profile's options file
// (never among the stored progress); while on, every bead, compartment and color button of
// the level shows the symbol of its color, the same symbol for one color everywhere and a
// different one for each color of the level.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/ColorSymbols.h"
#include "src/game/PlayerOptions.h"
#include "src/ui/ColorSymbolController.h"
#include "tests/game/StartupFixture.h"
#include "tests/services/ProfileDir.h"

namespace mb::test {
namespace {

// Looks at direct children only and returns the text of the first one named "ColorSymbol" that
// carries a TextMesh or, failing that, a Text. An empty result means the symbol object exists but
// shows nothing; the sentence at the end is deliberately not empty, so a missing object can't pass
// for symbols being off.
std::string MarkOf(const Transform& owner) {
  for (const Transform* child : owner.GetChildren()) {
    const GameObject& object = child->GetGameObject();
    if (object.GetName() != "ColorSymbol") continue;
    if (const auto* mark = object.GetComponent<TextMesh>()) return mark->GetText();
    if (const auto* mark = object.GetComponent<Text>()) return mark->GetText();
  }
  return "(no symbol object)";
}

class ColorSymbolsTest : public StartupFixture {
 protected:
  // The level is stored before the game is built, so the start finds it there. The first call in a
  // test starts the game and later calls restart it, which lets a test walk through several
  // levels. Each start gets the same options file, so a switch left on carries over into the next
  // level.
  void Open(int storedLevel) {
    store.SetInt("CurrentLevel", storedLevel);
    if (world) {
      Restart(GameOptions{.screen = std::nullopt, .playerOptions = &options});
    } else {
      Start(GameOptions{.screen = std::nullopt, .playerOptions = &options});
    }
    RunSeconds(0.3);  // the splash has faded
    Tap("TapToStartImage");  // the color buttons show
    RunSeconds(0.5);
  }
  // Flips the setting rather than setting it: the button tapped depends on the current state, so a
  // second call undoes the first. The last tap closes the menu again.
  void Switch() {
    Tap("SettingsButton");
    Tap(Game().colorBlindSymbols ? "DisableSymbolsButton" : "EnableSymbolsButton");
    Tap("SettingsButton");
  }
  /// Each color of the level with the marks its beads, compartment and button show.
  std::map<BallColor, std::set<std::string>> MarksByColor() {
    // Sets drop duplicates, so a color whose objects all agree ends with exactly one entry. Two
    // entries mean that a bead, a compartment or a button differs from the rest.
    std::map<BallColor, std::set<std::string>> marks;
    for (const BallController* ball : Game().balls) marks[ball->ballColor].insert(MarkOf(ball->GetTransform()));
    for (const HomeCompartmentController* home : Game().board->homeCompartments) {
      // Compartments that are not enabled are left out, so their colors add no entries to the map.
      if (home->homeEnabled) marks[home->ballColor].insert(MarkOf(home->GetTransform()));
    }
    const UIButtonConfig& layout = CurrentLayout();
    EXPECT_TRUE(layout.buttons[0]->GetGameObject().IsActiveInHierarchy());
    // Button k belongs to entry k of finalColorsInLevel; the pairing is by position only.
    for (std::size_t k = 0; k < Game().finalColorsInLevel.size(); ++k) {
      marks[Game().finalColorsInLevel[k]].insert(MarkOf(layout.buttons[k]->GetTransform()));
    }
    return marks;
  }

  // Must stay above `options`: members are built in order of declaration, and the path of the
  // options file is taken from this folder.
  testing::ProfileDir profile;
  PlayerOptionsFile options{PlayerOptionsFile::PathIn(profile.Path())};
};

TEST_F(ColorSymbolsTest, OffAtFirstThenTheSwitchShowsOneSymbolPerColorEverywhere) {
  for (int storedLevel : {1, 11, 18}) {  // three colors; six with one left out; six
    SCOPED_TRACE(storedLevel);
    Open(storedLevel);
    // Expecting {""} rather than no marks at all shows that the symbol objects are present even
    // while off.
    for (const auto& [color, marks] : MarksByColor()) EXPECT_EQ(marks, std::set<std::string>{""});
    Switch();
    RunFrames(1);
    std::set<std::string> symbols;
    const auto byColor = MarksByColor();
    for (const auto& [color, marks] : byColor) {
      ASSERT_EQ(marks.size(), 1u) << "one symbol for color " << static_cast<int>(color) << " everywhere: "
                                  << ::testing::PrintToString(marks);
      const std::string& symbol = *marks.begin();
      // The slot is looked up in ballColorsInLevel, while the buttons and the count below go by
      // finalColorsInLevel. The expected glyph therefore depends on the color's place in the
      // level's ball colors, not on its button.
      EXPECT_EQ(symbol, ColorSymbolGlyph(ColorSymbolSlot(Game().ballColorsInLevel, color)));
      EXPECT_FALSE(symbol.empty());
      symbols.insert(symbol);
    }
    // Two colors sharing a glyph would make the set smaller than the map, for instance 5 symbols
    // for 6 colors.
    EXPECT_EQ(symbols.size(), byColor.size()) << "a different symbol for each color";
    EXPECT_EQ(byColor.size(), Game().finalColorsInLevel.size());
    // Guards against a level with few or no beads, where agreement between the marks would prove
    // little.
    EXPECT_GE(Game().balls.size(), 40u);
    Switch();  // off again for the next level
    RunFrames(1);
    for (const auto& [color, marks] : MarksByColor()) EXPECT_EQ(marks, std::set<std::string>{""});
  }
}

TEST_F(ColorSymbolsTest, ASkinLevelMarksEachObjectAlikeEverywhereAndEachDifferently) {
  // These keys have to be in the store before Open, which builds the game from it.
  store.SetInt("SkinMode", 1);  // the pack of skin id 1, acquired, plays the skin levels
  store.SetInt("CurrentSkinID", 1);
  store.SetInt("SkinAcquired_1", 1);
  Open(18);
  Switch();
  RunFrames(1);
  // Stops here if the level came up in another mode, since the skin objects compared below would
  // then mean nothing.
  ASSERT_EQ(Game().skinMode, SkinMode::Skin);
  // The same grouping as MarksByColor, but keyed by skin object, because that is what tells the
  // pieces apart on a skin level.
  std::map<SkinObject, std::set<std::string>> marks;
  for (const BallController* ball : Game().balls) marks[ball->skinObject].insert(MarkOf(ball->GetTransform()));
  for (const HomeCompartmentController* home : Game().board->homeCompartments) {
    if (home->homeEnabled) marks[home->skinObject].insert(MarkOf(home->GetTransform()));
  }
  const UIButtonConfig& layout = CurrentLayout();
  for (std::size_t k = 0; k < Game().finalSkinIdsInLevel.size(); ++k) {
    // The buttons know their object only by index, so k is turned into a skin object first and
    // then paired with button k.
    marks[Game().GetFinalSkinObject(static_cast<int>(k))].insert(MarkOf(layout.buttons[k]->GetTransform()));
  }
  std::set<std::string> symbols;
  for (const auto& [object, shown] : marks) {
    ASSERT_EQ(shown.size(), 1u) << "one symbol for skin object " << static_cast<int>(object) << ": "
                                << ::testing::PrintToString(shown);
    EXPECT_FALSE(shown.begin()->empty());
    symbols.insert(*shown.begin());
  }
  EXPECT_EQ(symbols.size(), marks.size()) << "a different symbol for each object";
  // Together with the check above, this shows that the beads and compartments brought in no object
  // beyond those the buttons offer.
  EXPECT_EQ(marks.size(), Game().finalSkinIdsInLevel.size());
}

TEST_F(ColorSymbolsTest, TheChoiceIsKeptInTheOptionsFileAcrossStartsAndNotInTheProgress) {
  Open(1);
  // Taken after Open, because Open itself stores the level; from here on only the switch could
  // change an entry.
  const auto keys = store.Entries();
  Switch();
  EXPECT_TRUE(Game().colorBlindSymbols);
  EXPECT_EQ(store.Entries(), keys) << "no progress key changed";
  // A second reader on the same path shows that the choice reached the disk and isn't merely held
  // by `options`.
  EXPECT_TRUE(PlayerOptionsFile(PlayerOptionsFile::PathIn(profile.Path())).Get().colorBlindSymbols);

  // Restarts directly instead of through Open, so nothing is written to the store in between and
  // the setting can only come from the options.
  Restart(GameOptions{.screen = std::nullopt, .playerOptions = &options});
  RunSeconds(0.3);
  EXPECT_TRUE(Game().colorBlindSymbols);
  Tap("SettingsButton");
  EXPECT_TRUE(engine->GetScene().Find("DisableSymbolsButton")) << "the menu offers to turn them off";
  EXPECT_FALSE(engine->GetScene().Find("EnableSymbolsButton"));
}

TEST(PlayerOptionsFileTest, AMissingOrDamagedFileReadsAsTheDefaultsAndIsWrittenWhole) {
  testing::ProfileDir profile;
  const std::string path = PlayerOptionsFile::PathIn(profile.Path());
  EXPECT_FALSE(PlayerOptionsFile(path).Get().colorBlindSymbols);
  // In turn: text cut off in the middle of a value, valid JSON that is not an object, a number
  // where a boolean belongs, and an empty file. Each must read as off, and a Set on that same
  // reader must still leave a file that a new reader takes as on.
  for (const char* damaged : {"{\"colorBlindSymbols\": tr", "[true]", "{\"colorBlindSymbols\": 1}", ""}) {
    SCOPED_TRACE(damaged);
    profile.Write("options.json", damaged);
    PlayerOptionsFile file(path);
    EXPECT_FALSE(file.Get().colorBlindSymbols);
    file.Set(PlayerOptions{.colorBlindSymbols = true});
    EXPECT_TRUE(PlayerOptionsFile(path).Get().colorBlindSymbols) << profile.Read("options.json");
  }
}

// A pipe there blocked the game's start in its open for good.
TEST(PlayerOptionsFileTest, APipeOrAFolderInPlaceOfTheFileReadsAsTheDefaults) {
  testing::ProfileDir profile;
  const std::string path = PlayerOptionsFile::PathIn(profile.Path());
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
    // Clears what the previous turn left, since neither a pipe nor a folder can be created over an
    // existing entry. On the first turn there is nothing to remove, which is not an error.
    std::filesystem::remove_all(path);
    // mkfifo reports success as 0 and create_directory as true, hence the comparison on one side
    // only.
    ASSERT_TRUE(pipe ? mkfifo(path.c_str(), 0600) == 0 : std::filesystem::create_directory(path));
    std::vector<std::string> warnings;
    // The callback writes into `warnings`, which is declared first so that it outlives the
    // capture. Both are new on each turn, so the count below covers one kind of entry.
    const Log::Capture capture([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    EXPECT_FALSE(PlayerOptionsFile(path).Get().colorBlindSymbols);
    // Has to be an ASSERT, as the next line reads warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path + ": it is a"), std::string::npos) << warnings[0];
  }
}

}  // namespace
}  // namespace mb::test
