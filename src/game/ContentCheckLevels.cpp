/*
 * Checks each level against the boards, tubes, packs and button layouts it depends on. CheckLevels
 * walks the level lists and the optional test level and hands each level to CheckLevel. That tests
 * the plain values, works out the final list of colors or skin ids left after exclusions, and
 * holds it against the layouts and the drop mode, while the list before exclusions is held against
 * the board's compartments and the room for beads. A LevelCheck carries the content, the problem
 * list and the entry name along, so helpers both compute and report.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "src/game/ContentCheck.h"

namespace mb {
namespace {

constexpr float kBeadPacking = 0.6f;  // random close packing of spheres fills about 60 %

// Holds references, so it must not outlive the content and the problem list; here it is a
// temporary that lives for one CheckLevel call. Problem can be const although it appends, because
// the const does not reach through the reference.
struct LevelCheck {
  const GameContent& content;
  ContentProblems& problems;
  std::string entry;

  void Problem(const std::string& rule) const {
    problems.push_back({contentfiles::kLevels, entry, rule});
  }
};

// Three significant digits keep messages short: 1.23456 becomes "1.23", where std::to_string would
// print six decimals.
std::string Decimal(double value) {
  std::ostringstream text;
  text << std::setprecision(3) << value;
  return text.str();
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string LayoutCounts(const GameContent& content) {
  std::string counts;
  for (const ButtonLayoutDef& layout : content.uiButtonConfigs) {
    counts += (counts.empty() ? "" : ", ") + std::to_string(layout.numColorsForLevel);
  }
  return counts.empty() ? "none" : counts;
}

// The largest std::size_t, so that in the search below the first pack that can be had is smaller
// and gets taken.
constexpr std::size_t kNoPack = static_cast<std::size_t>(-1);

// Packs a skin level can be played with: every pack that can be had, except pack 0.
// kNoPack, with smallestId 0, when there is none.
std::size_t SmallestPlayablePack(const GameContent& content, std::size_t& smallestId) {
  std::size_t smallest = kNoPack;
  // Starting at 1 leaves pack 0 out, which lets an id of 0 stand for "none". smallestId is written
  // only on a find, so the caller must set it to 0 beforehand. The strict comparison keeps the
  // earlier pack on a tie: with sizes 12, 8 and 8 for packs 1 to 3, the result is 8 and id 2.
  for (std::size_t id = 1; id < content.skinPacks.size(); ++id) {
    const SkinPack& pack = content.skinPacks[id].pack;
    if (!pack.ComingSoon && pack.skinsInPack.size() < smallest) {
      smallest = pack.skinsInPack.size();
      smallestId = id;
    }
  }
  return smallest;
}

bool UsesSkins(const std::vector<LevelController>& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const LevelController& level) { return level.bonusLevelUseSkins; });
}

bool NeedsPack(const GameContent& content) {
  return !content.skinLevels.empty() || UsesSkins(content.bonusLevels) ||
         (content.testLevel && content.testLevel->bonusLevelUseSkins);
}

// The final list: the entries whose position (colors) or value (skin ids) is not excluded.
std::vector<int> StandardFinalList(const LevelController& level, const LevelCheck& check) {
  // Exclusion goes by position here, unlike in SkinFinalList. Colors 4, 7, 9 with position 1
  // excluded leave 4, 9, and one of two equal colors can be removed while the other stays. A
  // position beyond the list is reported and then has no effect, since no entry matches it.
  std::vector<int> final;
  for (int index : level.colorIndexesToExclude) {
    if (index < 0 || static_cast<std::size_t>(index) >= level.colorsInLevel.size()) {
      check.Problem("colorIndexesToExclude names position " + std::to_string(index) +
                    ", beyond colorsInLevel");
    }
  }
  for (std::size_t i = 0; i < level.colorsInLevel.size(); ++i) {
    if (!Contains(level.colorIndexesToExclude, static_cast<int>(i))) {
      final.push_back(static_cast<int>(level.colorsInLevel[i]));
    }
  }
  return final;
}

std::vector<int> SkinFinalList(const LevelController& level, const LevelCheck& check) {
  std::size_t smallestId = 0;
  // A level names skin ids but no pack, so ids are held against the smallest playable pack; an id
  // within that one exists in every larger one as well. With 8 objects in it, ids 0 to 7 pass.
  const std::size_t smallest = SmallestPlayablePack(check.content, smallestId);
  // Without a pack to play with, CheckLevels reports it once for every skin level.
  for (int id : level.skinIdsInLevel) {
    if (smallestId == 0) break;
    if (id < 0 || static_cast<std::size_t>(id) >= smallest) {
      check.Problem("skin id " + std::to_string(id) + " is beyond pack " +
                    std::to_string(smallestId) + " (" +
                    check.content.skinPacks[smallestId].pack.name + "), which has " +
                    std::to_string(smallest) + " objects");
    }
  }
  for (int id : level.skinIdsToExclude) {
    if (!Contains(level.skinIdsInLevel, id)) {
      check.Problem("skinIdsToExclude names skin id " + std::to_string(id) +
                    ", which skinIdsInLevel does not hold");
    }
  }
  std::vector<int> final;
  for (int id : level.skinIdsInLevel) {
    // Exclusion goes by value here, so an excluded id loses all its occurrences: 0, 3, 5, 3
    // without 3 leaves 0, 5.
    if (!Contains(level.skinIdsToExclude, id)) final.push_back(id);
  }
  return final;
}

// For the two drop modes that read an index list. Each entry must be a compartment index of the
// level's board, from 0 to compartments - 1; repeated entries are not reported here.
void CheckIndexList(const std::vector<int>& list, const char* name, std::size_t compartments,
                    const LevelCheck& check) {
  if (list.empty()) check.Problem(std::string(name) + " is empty but the drop mode uses it");
  for (int index : list) {
    if (index < 0 || static_cast<std::size_t>(index) >= compartments) {
      check.Problem(std::string(name) + " names compartment " + std::to_string(index) +
                    "; the board has " + std::to_string(compartments));
    }
  }
}

void CheckDropMode(const LevelController& level, const BoardDef& board, std::size_t finalCount,
                   const LevelCheck& check) {
  const std::size_t compartments = board.homeCompartments.size();
  std::size_t cycle = compartments;  // the drop-point counter runs over 0 .. cycle - 1
  switch (level.ballDropMode) {
    case DropMode::Random:
      break;
    case DropMode::Swap:
      // The 1 is added on the left because compartments - 1 would wrap to a huge number for a
      // board without compartments. Five compartments need at least four colors, so at most one
      // compartment is without a color. The subtraction in the message runs only when there are
      // two or more compartments.
      if (finalCount + 1 < compartments) {
        check.Problem("Swap needs at least " + std::to_string(compartments - 1) +
                      " colors for the board's " + std::to_string(compartments) +
                      " compartments, has " + std::to_string(finalCount));
      }
      break;
    case DropMode::RandomFromList:
      CheckIndexList(level.randomDropPointIndexes, "randomDropPointIndexes", compartments, check);
      // The counter now runs over the list instead of the board: a list of three entries needs
      // three return points, even on a board with five compartments.
      cycle = level.randomDropPointIndexes.size();
      break;
    case DropMode::SwapFromList:
      CheckIndexList(level.swapDropPointIndexes, "swapDropPointIndexes", compartments, check);
      if (level.swapDropPointIndexes.size() > finalCount) {
        check.Problem("swapDropPointIndexes has " +
                      std::to_string(level.swapDropPointIndexes.size()) + " entries for " +
                      std::to_string(finalCount) + " colors");
      }
      cycle = level.swapDropPointIndexes.size();
      break;
  }
  // Only a shortage matters, as the counter must never go past the last return point. Extra points
  // pass.
  if (board.DropPoints.size() < cycle) {
    check.Problem("the board has " + std::to_string(board.DropPoints.size()) +
                  " return points; this drop mode needs " + std::to_string(cycle));
  }
}

float BeadRadius(const LevelController& level, bool skin, const GameContent& content) {
  float radius = 0;
  if (skin) {
    // Which pack will be played is not known here, so the largest collider radius of all skin
    // objects is taken as the worst case.
    for (const SkinObjectDef& def : content.skinObjects) radius = std::max(radius, def.colliderRadius);
  } else {
    const int slot = BallPrefabSlot(level.ballShape);
    if (slot >= 0 && static_cast<std::size_t>(slot) < content.ballPrefabs.size()) {
      radius = content.ballPrefabs[static_cast<std::size_t>(slot)].colliderRadius;
    }
  }
  return radius * level.GetMaxBallScale();
}

// The level's beads must fit into the compartments that take part, heaped no higher than
// their walls.
void CheckBeadsFit(const LevelController& level, bool skin, const BoardDef& board,
                   std::size_t entries, const LevelCheck& check) {
  double room = 0;
  // The number of entries before exclusions decides how many compartments count, starting from the
  // first. The second bound is needed because CheckLevel reports a list longer than the board's
  // compartments and still calls this.
  for (std::size_t i = 0; i < entries && i < board.homeCompartments.size(); ++i) {
    const CompartmentDef& c = board.homeCompartments[i];
    room += double{c.size.x} * c.size.y * c.wallHeight;
  }
  const double r = BeadRadius(level, skin, check.content);
  // The conversion comes before the addition, so a very large BallCount cannot overflow when 1 is
  // added.
  const double count = static_cast<double>(level.BallCount) + 1;
  const double beads = count * 4.0 / 3.0 * kPi * r * r * r;
  // Sphere volumes are compared with the usable share of the room. 100 beads of radius 0.5 take
  // about 52.4; two compartments of 4 x 4 x 3 give 96, of which 60 % is 57.6, so they fit.
  if (beads > room * kBeadPacking) {
    check.Problem(std::to_string(static_cast<long long>(level.BallCount) + 1) + " beads of radius " +
                  Decimal(r) + " do not fit the " + std::to_string(entries) +
                  " compartments of board " + std::to_string(level.boardIndex));
  }
}

// Goes on after a broken rule so that one run tells as many problems as it can. `skin` decides
// which of the level's two lists, and with it which kind of exclusion, applies.
void CheckLevel(const LevelController& level, bool skin, const LevelCheck& check) {
  const GameContent& content = check.content;
  if (level.BallCount < 1) check.Problem("BallCount must be 1 or more");
  if (!(level.BallScale > 0)) check.Problem("BallScale must be above 0");
  for (float scale : level.BallScales) {
    if (!(scale > 0)) check.Problem("every entry of BallScales must be above 0");
  }
  if (!(level.downScaleThreshold > 0)) check.Problem("downScaleThreshold must be above 0");
  if (level.magTubeIndex < 0 ||
      static_cast<std::size_t>(level.magTubeIndex) >= content.magTubes.size()) {
    check.Problem("magTubeIndex " + std::to_string(level.magTubeIndex) + " names no tube");
  }

  const std::size_t entries = skin ? level.skinIdsInLevel.size() : level.colorsInLevel.size();
  if (entries == 0) check.Problem(skin ? "skinIdsInLevel is empty" : "colorsInLevel is empty");
  const std::vector<int> final = skin ? SkinFinalList(level, check) : StandardFinalList(level, check);
  if (entries > 0 && final.empty()) check.Problem("every entry is excluded");
  // A set drops repeats, so a smaller size than the list's betrays them: 2, 5, 2 gives a set of
  // two against a list of three. It is tested after exclusions, so a repeated color is fine once
  // its second position is excluded.
  if (std::set<int>(final.begin(), final.end()).size() != final.size()) {
    check.Problem(std::string("the same ") + (skin ? "skin id" : "color") +
                  " twice after exclusions: two compartments would collect it");
  }
  // The layout must serve exactly the number of entries left; one made for more colors does not
  // stand in. An empty final list is left out below, as it has already been reported.
  const bool hasLayout = std::any_of(
      content.uiButtonConfigs.begin(), content.uiButtonConfigs.end(),
      [&](const ButtonLayoutDef& l) { return l.numColorsForLevel == static_cast<int>(final.size()); });
  if (!final.empty() && !hasLayout) {
    check.Problem("no button layout serves " + std::to_string(final.size()) +
                  " colors (layouts serve " + LayoutCounts(content) + ")");
  }

  if (level.boardIndex < 0 || static_cast<std::size_t>(level.boardIndex) >= content.boards.size()) {
    check.Problem("boardIndex " + std::to_string(level.boardIndex) + " names no board");
    // Everything after this reads the board, so the check of this level has to end here.
    return;
  }
  const BoardDef& board = content.boards[static_cast<std::size_t>(level.boardIndex)];
  if (entries > board.homeCompartments.size()) {
    check.Problem(std::to_string(entries) + " entries but board " +
                  std::to_string(level.boardIndex) + " has " +
                  std::to_string(board.homeCompartments.size()) + " compartments");
  }
  // The drop mode is judged by the colors left after exclusions, the room by all entries.
  CheckDropMode(level, board, final.size(), check);
  CheckBeadsFit(level, skin, board, entries, check);
}

void CheckLevelList(const std::vector<LevelController>& list, const char* name, bool skinList,
                    const GameContent& content, ContentProblems& problems) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LevelController& level = list[i];
    // Every level of the skin list counts as a skin level whatever its own flag says; in the other
    // lists the flag decides.
    const bool skin = skinList || level.bonusLevelUseSkins;
    CheckLevel(level, skin, {content, problems, Indexed(name, i)});
  }
}

}  // namespace

void CheckLevels(const GameContent& content, ContentProblems& problems) {
  const char* file = contentfiles::kLevels;
  if (content.levels.empty()) problems.push_back({file, "levels", "needs at least one level"});
  if (content.bonusLevels.empty()) {
    problems.push_back({file, "bonusLevels", "needs at least one bonus level"});
  }
  // Levels and skin levels pair up by index, so each level past the end of skinLevels gets its own
  // problem: five levels with three skin levels report indexes 3 and 4. Surplus skin levels are
  // accepted.
  for (std::size_t i = content.skinLevels.size(); i < content.levels.size(); ++i) {
    problems.push_back({file, "skinLevels",
                        "no skin level for level index " + std::to_string(i)});
  }
  std::size_t smallestId = 0;
  // Asked only when some level needs a pack, so content without skin levels may have pack 0 alone.
  // smallestId is needed for the call but not used afterwards.
  if (NeedsPack(content) && SmallestPlayablePack(content, smallestId) == kNoPack) {
    problems.push_back({contentfiles::kSkinPacks, "skinPacks",
                        "skin levels need a pack besides pack 0 that can be had (not coming soon)"});
  }
  // Standard levels play in standard mode; a bonus or test level plays with a pack when it
  // says so.
  CheckLevelList(content.levels, "levels", false, content, problems);
  CheckLevelList(content.skinLevels, "skinLevels", true, content, problems);
  CheckLevelList(content.bonusLevels, "bonusLevels", false, content, problems);
  // Checked whenever it is present, whether or not the settings enable it.
  if (content.testLevel) {
    CheckLevel(*content.testLevel, content.testLevel->bonusLevelUseSkins,
               {content, problems, "testLevel"});
  }
}

}  // namespace mb
