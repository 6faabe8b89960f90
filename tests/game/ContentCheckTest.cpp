/*
 * Checks the content loader and checker against the bundled texts: the untouched set must load
 * without a problem, and an edited copy must be refused with a line that names the file, the entry
 * and the rule. Most tests describe the edit as a Breakage, and CheckBroken parses one text,
 * applies the edit, writes it back and runs the whole load and check. Edits pick entries by index,
 * and the expected lines repeat those indexes along with values from the bundled data, so
 * reordering that data means updating the cases here. Each test takes its own copy of the texts,
 * so no edit reaches another test.
 */
#include "src/game/ContentCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "src/game/ContentLoader.h"
#include "tests/game/ContentBreakage.h"

namespace mb {
namespace {

using nlohmann::json;

using test::Breakage;
using test::CheckBroken;
using test::Joined;

// Exact sizes stand where the content has to cover a fixed set, such as one scheme for each
// BallColor value 0..36, which makes 37. Lower bounds stand where the lists may grow without
// touching this test.
TEST(ContentCheckTest, BundledContentPasses) {
  const ContentLoadResult result = LoadAndCheckContent(BundledContentTexts());
  EXPECT_TRUE(result.problems.empty()) << Joined(result.problems);
  const GameContent& c = result.content;
  EXPECT_EQ(c.ballColorSchemes.size(), 37u);
  EXPECT_EQ(c.skinObjects.size(), 76u);  // every value but NonSkinObject
  EXPECT_GE(c.skinPacks.size(), 12u);
  EXPECT_GE(c.levels.size(), 60u);
  // Skin levels are matched to levels by index, so the two lists must grow together; adding a
  // level alone is a refusal.
  EXPECT_EQ(c.skinLevels.size(), c.levels.size());
  EXPECT_GE(c.bonusLevels.size(), 10u);
  EXPECT_EQ(c.ballPrefabs.size(), 10u);
  ASSERT_TRUE(c.testLevel.has_value());
}

// Guards the variety of the content, not its correctness, so LoadContent is enough and the rules
// are not run. Flags gather over normal and bonus levels together: a feature used in one bonus
// level alone still counts.
TEST(ContentCheckTest, BundledContentCoversTheDesignRange) {
  const ContentLoadResult result = LoadContent(BundledContentTexts());
  const GameContent& c = result.content;
  // The empty braces set each mode to false; without them the array would start with undefined
  // values and an unused mode could look used.
  bool modes[kDropModeCount] = {}, rotating = false, surface = false, exclusion = false;
  std::set<BallShape> shapes;
  for (const auto* list : {&c.levels, &c.bonusLevels}) {
    for (const LevelController& level : *list) {
      // The enum value is the array index, so the drop modes must stay numbered from 0 to
      // kDropModeCount - 1 without gaps.
      modes[static_cast<int>(level.ballDropMode)] = true;
      // at() throws for an index past the boards, and a negative index turns into a huge size_t
      // and throws too, so a bad board fails the test instead of reading stray memory.
      rotating |= c.boards.at(static_cast<std::size_t>(level.boardIndex)).rotating;
      surface |= level.enableSurface;
      exclusion |= !level.colorIndexesToExclude.empty();
      shapes.insert(level.ballShape);
    }
  }
  for (bool used : modes) EXPECT_TRUE(used);
  EXPECT_TRUE(rotating);
  EXPECT_TRUE(surface);
  EXPECT_TRUE(exclusion);
  EXPECT_GE(shapes.size(), 5u);
  bool comingSoon = false, random = false, byLevel = false;
  for (const SkinPackDef& pack : c.skinPacks) {
    comingSoon |= pack.pack.ComingSoon;
    random |= pack.pack.availableForRandomSelection;
    // A pack counts as unlocked by level when the other two ways are ruled out and its level is
    // above 0; a pack that is also random does not prove this case.
    byLevel |= !pack.pack.ComingSoon && !pack.pack.availableForRandomSelection &&
               pack.pack.availableAfterLevel > 0;
  }
  EXPECT_TRUE(comingSoon && random && byLevel);
}

// Each case breaks a fresh copy, so the order of the table does not matter. The expected text is
// only part of one line, and further problems caused by the same edit are allowed. Several cases
// sit just past a limit: color 37 where 36 is the last, compartment 4 on a board whose four are
// numbered 0..3, and a reward variation of -21 on a base of 20, which pays 20 - 21 = -1 coins.
TEST(ContentCheckTest, BrokenCopiesAreRefusedWithTheRuleNamed) {
  const Breakage cases[] = {
      {"no layout for six colors", "buttons.json",
       [](json& d) { d["uiButtonConfigs"].erase(5); },
       "levels.json: levels[18]: no button layout serves 6 colors"},
      {"layout with too few buttons", "buttons.json",
       [](json& d) { d["uiButtonConfigs"][2]["buttons"].erase(0); },
       "buttons.json: uiButtonConfigs[2]: has 2 buttons for 3 colors"},
      {"missing skin level", "levels.json",
       [](json& d) { d["skinLevels"].erase(d["skinLevels"].size() - 1); },
       "levels.json: skinLevels: no skin level for level index 59"},
      {"unknown skin object in a pack", "skinPacks.json",
       [](json& d) { d["skinPacks"][1]["skinsInPack"][0] = "Durian"; },
       "skinPacks.json: skinPacks[1]: skinsInPack[0]: unknown SkinObject \"Durian\""},
      {"pack object without a record", "skinObjects.json",
       [](json& d) { d["skinObjects"].erase(0); },
       "skinPacks.json: skinPacks[1].skinsInPack[0]: no record in skinObjects.json for Apple"},
      {"out-of-range color", "levels.json",
       [](json& d) { d["levels"][2]["colorsInLevel"][1] = 37; },
       "levels.json: levels[2]: colorsInLevel[1]: BallColor 37 is out of range 0..36"},
      {"unknown color name", "levels.json",
       [](json& d) { d["levels"][0]["colorsInLevel"][0] = "Magenta"; },
       "levels.json: levels[0]: colorsInLevel[0]: unknown BallColor \"Magenta\""},
      {"missing color scheme", "colors.json",
       [](json& d) { d["ballColorSchemes"].erase(36); },
       "colors.json: ballColorSchemes: needs one scheme per BallColor value 0..36 (37), has 36"},
      {"scheme out of order", "colors.json",
       [](json& d) { d["ballColorSchemes"][3]["ballColor"] = "Red"; },
       "colors.json: ballColorSchemes[3]: is the scheme of Red"},
      {"skin id beyond the smallest pack", "levels.json",
       [](json& d) { d["skinLevels"][0]["skinIdsInLevel"] = {0, 6}; },
       "levels.json: skinLevels[0]: skin id 6 is beyond pack"},
      {"swap list longer than the colors", "levels.json",
       [](json& d) { d["levels"][13]["swapDropPointIndexes"] = {2, 0, 1, 1}; },
       "levels.json: levels[13]: swapDropPointIndexes has 4 entries for 3 colors"},
      {"drop list names a missing compartment", "levels.json",
       [](json& d) { d["levels"][8]["randomDropPointIndexes"] = {0, 4}; },
       "levels.json: levels[8]: randomDropPointIndexes names compartment 4; the board has 4"},
      {"swap mode with too few colors", "levels.json",
       [](json& d) { d["levels"][9]["colorsInLevel"] = {"Red", "Blue"}; },
       "levels.json: levels[9]: Swap needs at least 3 colors"},
      {"exclusion beyond the colors", "levels.json",
       [](json& d) { d["levels"][3]["colorIndexesToExclude"] = {6}; },
       "levels.json: levels[3]: colorIndexesToExclude names position 6"},
      {"board index out of range", "levels.json",
       [](json& d) { d["levels"][1]["boardIndex"] = 99; },
       "levels.json: levels[1]: boardIndex 99 names no board"},
      {"more colors than compartments", "levels.json",
       [](json& d) { d["levels"][0]["colorsInLevel"] = {"Red", "Blue", "Green"}; },
       "levels.json: levels[0]: 3 entries but board 4 has 2 compartments"},
      {"beads that do not fit", "levels.json",
       [](json& d) { d["levels"][0]["BallCount"] = 400; },
       "levels.json: levels[0]: 401 beads of radius 0.5 do not fit"},
      {"compartment without drop points", "boards.json",
       [](json& d) { d["boards"][0]["homeCompartments"][1].erase("dropPointGrid"); },
       "boards.json: boards[0].homeCompartments[1]: needs at least one drop point"},
      {"drop grid of step 0", "boards.json",
       [](json& d) { d["boards"][0]["homeCompartments"][1]["dropPointGrid"]["step"] = {0, 0, 0}; },
       "boards.json: boards[0].homeCompartments[1].dropPointGrid: step: x is 0 where count x is 4, so drop "
       "points fall on one another"},
      {"drop grid of no step across a single row", "boards.json",
       [](json& d) {
         // Only y lacks a step here, so the x and z steps cannot trigger the rule. With a y count
         // of 2, both layers would land on the same points.
         d["boards"][0]["homeCompartments"][2]["dropPointGrid"]["step"] = {1.1, 0, 1.1};
       },
       "boards.json: boards[0].homeCompartments[2].dropPointGrid: step: y is 0 where count y is 2"},
      {"misspelt key", "levels.json",
       [](json& d) { d["levels"][0]["BallCont"] = 10; },
       "levels.json: levels[0]: unknown field \"BallCont\""},
      {"empty win texts", "tuning.json",
       [](json& d) { d["GameManager"]["WinTexts"] = json::array(); },
       "tuning.json: GameManager: WinTexts needs at least one text"},
      {"tube model with an unknown primitive", "tubes.json",
       [](json& d) { d["magTubes"][1]["model"][0]["primitive"] = "cylindre"; },
       "tubes.json: magTubes[1].model[0]: unknown primitive \"cylindre\""},
      {"tube model part of no size", "tubes.json",
       [](json& d) { d["magTubes"][0]["model"][0]["scale"] = 0; },
       "tubes.json: magTubes[0].model[0]: scale must be above 0"},
      {"bad application key", "tuning.json",
       [](json& d) { d["GameManager"]["remoteSettingsAppKey"] = "5F3C9A1E"; },
       "tuning.json: GameManager: remoteSettingsAppKey must be 8 lowercase hexadecimal digits"},
      {"a material more than fully metallic", "colors.json",
       [](json& d) { d["ballColorSchemes"][0]["BallColorMaterial"]["metallic"] = 2; },
       "colors.json: ballColorSchemes[0].BallColorMaterial: metallic is 2; it must lie within 0 .. 1"},
      {"a level's surface material of negative smoothness", "levels.json",
       [](json& d) { d["levels"][2]["surfaceMaterial"] = {{"mainColor", "#7FB069"}, {"smoothness", -0.5}}; },
       "levels.json: levels[2].surfaceMaterial: smoothness is -0.5; it must lie within 0 .. 1"},
      {"a model part of negative smoothness", "skinObjects.json",
       [](json& d) { d["skinObjects"][4]["model"][0]["smoothness"] = -0.5; },
       "skinObjects.json: skinObjects[4].model[0]: smoothness is -0.5; it must lie within 0 .. 1"},
      {"a tube part more than fully metallic", "tubes.json",
       [](json& d) { d["magTubes"][0]["model"][1]["metallic"] = 1.5; },
       "tubes.json: magTubes[0].model[1]: metallic is 1.5; it must lie within 0 .. 1"},
      {"a return point over no compartment", "boards.json",
       [](json& d) { d["boards"][0]["DropPoints"][2] = {0, 4, 3}; },
       "boards.json: boards[0].DropPoints[2]: lies over no compartment, so a bead carried back there "
       "comes home in none"},
      {"a return point beside a divider", "boards.json",
       [](json& d) { d["boards"][1]["DropPoints"][0] = {0.3, 4, 8}; },
       "boards.json: boards[1].DropPoints[0]: lies 0.2 from dividers[0]; half a unit or more keeps a bead "
       "carried back there off the divider's top"},
      {"a level that would take coins away", "tuning.json",
       [](json& d) { d["GameManager"]["LevelRewardVariation"][3] = -21; },
       "tuning.json: GameManager: LevelRewardVariation[3] is -21: with BaseLevelRewardCoinCount 20 a level "
       "would pay -1 coins; a level pays 0 or more"},
  };
  // ExpectRefused reports without ending the test, so one run shows every case that fails, each
  // with its description.
  for (const Breakage& b : cases) test::ExpectRefused(b);
}

// The accepted counterpart of the zero-step refusals above: a step matters only along an axis that
// holds more than one point.
TEST(ContentCheckTest, ADropGridMayLeaveOutTheStepOfAnAxisItDoesNotCount) {
  // With a y count of 1 there is no second layer to fall on the first, so 4 x 1 x 9 points stay
  // apart with a y step of 0. Both step and count are replaced, so the case does not depend on the
  // bundled grid.
  const Breakage flat{"one layer without a y step", "boards.json", [](json& d) {
                        json& grid = d["boards"][0]["homeCompartments"][1]["dropPointGrid"];
                        grid["step"] = {1.1, 0, 1.1};
                        grid["count"] = {4, 1, 9};
                      }, ""};
  // Stricter than a search for one line: no problem may remain in this file or in any other.
  EXPECT_EQ(Joined(CheckBroken(flat)), "");
}

// The cases mark out the rule 0 <= min <= max <= 101. Both ends are allowed and so is a range of
// one value, while 30..29 is empty, -1 lies below and 102 lies above.
TEST(ContentCheckTest, AGiftRangeMayBeOneValueButNeverEmptyOrOutside) {
  struct Case {
    int min, max;
    bool accepted;
  };
  const Case cases[] = {{30, 30, true}, {0, 0, true},    {101, 101, true}, {20, 41, true},
                        {30, 29, false}, {-1, 5, false}, {0, 102, false}};
  for (const Case& c : cases) {
    // The edit captures the case by value, so the stored function does not depend on the loop
    // variable.
    const Breakage range{"gift range", "tuning.json", [c](json& d) {
                           d["GameManager"]["minGiftRevealPerLevelProgress"] = c.min;
                           d["GameManager"]["maxGiftRevealPerLevelProgress"] = c.max;
                         }, ""};
    const ContentProblems problems = CheckBroken(range);
    // Only acceptance is compared, not the wording, so a refused range may give any problem line.
    EXPECT_EQ(problems.empty(), c.accepted) << c.min << " .. " << c.max << "\n" << Joined(problems);
  }
}

// The text is written out by hand because a parsed document could not hold the syntax error.
TEST(ContentCheckTest, BadJsonNamesFileLineAndColumn) {
  ContentTexts texts = BundledContentTexts();
  texts["tubes.json"] = "{\n  \"magTubes\": [\n    {\"name\": \"Classic\",, }\n  ]\n}\n";
  const ContentLoadResult result = LoadAndCheckContent(texts);
  // One unreadable file gives one problem: the rules must not add complaints about the entries it
  // failed to supply. The assertion also protects the index into the list below.
  ASSERT_EQ(result.problems.size(), 1u) << Joined(result.problems);
  EXPECT_EQ(result.problems[0].file, "tubes.json");
  // The place is that of the second comma. On the third line, four spaces, the brace, the quoted
  // key, the colon and a space fill columns 1 to 13, the quoted name takes 14 to 22, the first
  // comma is at 23 and the second at 24.
  EXPECT_NE(result.problems[0].rule.find("invalid JSON at line 3, column 24"), std::string::npos)
      << result.problems[0].rule;
  EXPECT_FALSE(result.allFilesParsed);
}

// Levels refer to boards by index, yet losing the boards file must not bring a complaint for each
// level.
TEST(ContentCheckTest, MissingFileIsNamed) {
  ContentTexts texts = BundledContentTexts();
  texts.erase("boards.json");
  const ContentLoadResult result = LoadAndCheckContent(texts);
  ASSERT_EQ(result.problems.size(), 1u) << Joined(result.problems);
  // The whole line is compared, which also shows that a problem about a file as a whole prints no
  // entry between file name and rule.
  EXPECT_EQ(result.problems[0].ToString(), "boards.json: the file is missing");
}

TEST(ContentCheckTest, ExclusionWorksByPositionForColorsAndByValueForSkins) {
  // Red, Blue, Red without position 0 leaves Blue, Red: distinct, so no complaint; without
  // the exclusion the same color would need two compartments.
  const auto problemsFor = [](const char* edit) {
    // Takes the exclusion list as JSON text, so one helper serves both the list with position 0
    // and the empty one. The skin edit is the same in both calls.
    ContentTexts texts = BundledContentTexts();
    json doc = json::parse(texts.at("levels.json"));
    doc["levels"][1]["colorsInLevel"] = {"Red", "Blue", "Red"};
    doc["levels"][1]["colorIndexesToExclude"] = json::parse(edit);
    // Excluding the value 3 removes both 3s and leaves skin 5 alone. Read as a position, 3 would
    // lie past the three entries and the repeated skin would remain, so this case tells the two
    // readings apart.
    doc["skinLevels"][1]["skinIdsInLevel"] = {3, 5, 3};
    doc["skinLevels"][1]["skinIdsToExclude"] = {3};
    texts["levels.json"] = doc.dump();
    return Joined(LoadAndCheckContent(texts).problems);
  };
  // The search is case-sensitive, so a line about skinLevels[1], with its capital L, does not
  // match here; the last check looks for that one separately.
  EXPECT_EQ(problemsFor("[0]").find("levels[1]"), std::string::npos) << problemsFor("[0]");
  // With nothing excluded, Red stays at positions 0 and 2 and the duplicate has to be reported.
  EXPECT_NE(problemsFor("[]").find("levels.json: levels[1]: the same color twice"),
            std::string::npos);
  EXPECT_EQ(problemsFor("[0]").find("skinLevels[1]"), std::string::npos);
}

}  // namespace
}  // namespace mb
