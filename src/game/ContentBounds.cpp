/*
 * Compares the numbers and list lengths of the loaded content with fixed limits and describes each
 * one outside them. CheckContentBounds runs one function per content area; these build BoundsCheck
 * objects that carry a file name and an entry name, and every such object appends to the same
 * problem list. The content is only read, and a failure stops nothing, so one run reports the bad
 * values of all areas together. The areas do not depend on each other: their order only sets the
 * order of the messages.
 */
#include "src/game/ContentBounds.h"

#include <iomanip>
#include <sstream>

#include "src/game/Content.h"

namespace mb {
namespace {

// Pixels of the reference screen that button layouts are made for (1242 x 2688).
constexpr double kScreenHalfWidth = 1242 / 2.0;
// The whole height but only half the width, because layouts are anchored at the bottom center: y
// runs up from the bottom edge, while x runs to both sides of the middle, -621 to 621.
constexpr double kScreenHeight = 2688;

// Writes a number for a message, whole values without a decimal point or exponent: 10000 gives
// "10000", 0.25 gives "0.25" and 1e20 gives "1e+20". NaN fails the comparisons and also goes to
// the stream.
std::string Text(double value) {
  // The range first: a value out of range (the ones this names) has no long long, and
  // converting it is undefined.
  if (value > -1e15 && value < 1e15 && value == static_cast<double>(static_cast<long long>(value))) {
    return std::to_string(static_cast<long long>(value));
  }
  std::ostringstream text;
  // Six significant digits hide the error of a float widened to double: 0.1f prints as 0.1, not as
  // 0.100000001.
  text << std::setprecision(6) << value;
  return text.str();
}

// Shared by the three level lists and the test level. For the color, skin and drop point lists
// only the length is limited here; their entries are not looked at.
void CheckLevelBounds(const LevelController& level, const BoundsCheck& check) {
  check.Number("BallCount", level.BallCount, 1, 500);
  check.Number("BallScale", level.BallScale, 0.25, 10);
  check.Count("BallScales", level.BallScales.size(), 64);
  // The key has no index, so two bad scales give two messages that differ only in the value they
  // quote.
  for (float scale : level.BallScales) check.Number("BallScales[]", scale, 0.25, 10);
  check.Number("downScaleThreshold", level.downScaleThreshold, 0.01, 100);
  check.Number("boardRotationSpeed", level.boardRotationSpeed, -720, 720);
  check.Count("colorsInLevel", level.colorsInLevel.size(), 64);
  check.Count("skinIdsInLevel", level.skinIdsInLevel.size(), 64);
  check.Count("randomDropPointIndexes", level.randomDropPointIndexes.size(), 256);
  check.Count("swapDropPointIndexes", level.swapDropPointIndexes.size(), 256);
  check.Count("colorIndexesToExclude", level.colorIndexesToExclude.size(), 64);
  check.Count("skinIdsToExclude", level.skinIdsToExclude.size(), 64);
}

void CheckLevelListBounds(const std::vector<LevelController>& list, const char* name,
                          ContentProblems& problems) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The temporary check lives until the call returns, which is long enough because
    // CheckLevelBounds keeps no reference to it.
    CheckLevelBounds(list[i], BoundsCheck(contentfiles::kLevels, Indexed(name, i), problems));
  }
}

void CheckLevelsBounds(const GameContent& content, ContentProblems& problems) {
  // The entry name is empty because these counts concern the file as a whole. The file name is
  // held as a pointer, so it must outlive the check, as the contentfiles constants do.
  const BoundsCheck file(contentfiles::kLevels, "", problems);
  file.Count("levels", content.levels.size(), 10000);
  file.Count("skinLevels", content.skinLevels.size(), 10000);
  file.Count("bonusLevels", content.bonusLevels.size(), 10000);
  // A list that is too long has only been reported by now; its levels are still checked one by
  // one.
  CheckLevelListBounds(content.levels, "levels", problems);
  CheckLevelListBounds(content.skinLevels, "skinLevels", problems);
  CheckLevelListBounds(content.bonusLevels, "bonusLevels", problems);
  // The test level is checked whenever the content has one, without asking whether enableTestLevel
  // is set.
  if (content.testLevel) {
    CheckLevelBounds(*content.testLevel, BoundsCheck(contentfiles::kLevels, "testLevel", problems));
  }
}

// Takes the entry name next to the check because BoundsCheck does not give its own name out, and
// the compartments and dividers need it as the start of theirs.
void CheckBoardBounds(const BoardDef& board, const BoundsCheck& check, const std::string& entry,
                      ContentProblems& problems) {
  check.Vec3Field("position", board.position, -100, 100);
  check.Vec2Field("size", board.size, 1, 200);
  check.Number("floorThickness", board.floorThickness, 0.01, 10);
  check.Number("boundaryHeight", board.boundaryHeight, 0.1, 50);
  check.Number("boundaryThickness", board.boundaryThickness, 0.01, 10);
  check.Number("textSize", board.textSize, 0.1, 10);
  check.Vec3Field("magTubeStartPosition", board.magTubeStartPosition, -100, 100);
  check.Count("homeCompartments", board.homeCompartments.size(), 64);
  check.Count("DropPoints", board.DropPoints.size(), 256);
  for (const Vec3& point : board.DropPoints) check.Vec3Field("DropPoints[]", point, -100, 100);
  check.Count("dividers", board.dividers.size(), 256);
  for (std::size_t i = 0; i < board.homeCompartments.size(); ++i) {
    const CompartmentDef& c = board.homeCompartments[i];
    // A new check per compartment, so that a message names the compartment and not just its board.
    const BoundsCheck compartment(contentfiles::kBoards, entry + "." + Indexed("homeCompartments", i),
                                  problems);
    compartment.Vec3Field("position", c.position, -100, 100);
    compartment.Vec2Field("size", c.size, 0.1, 200);
    compartment.Number("wallHeight", c.wallHeight, 0.1, 50);
    compartment.Vec3Field("textPosition", c.textPosition, -100, 100);
    for (const Vec3& point : c.dropPoints) compartment.Vec3Field("dropPoints[]", point, -100, 100);
  }
  for (std::size_t i = 0; i < board.dividers.size(); ++i) {
    const BoundsCheck divider(contentfiles::kBoards, entry + "." + Indexed("dividers", i), problems);
    divider.Vec3Field("position", board.dividers[i].position, -100, 100);
    // The lower limit keeps each side of a divider above zero, so a flat or inverted wall is
    // reported.
    divider.Vec3Field("size", board.dividers[i].size, 0.01, 200);
  }
}

void CheckBoardsBounds(const GameContent& content, ContentProblems& problems) {
  BoundsCheck(contentfiles::kBoards, "", problems).Count("boards", content.boards.size(), 1000);
  for (std::size_t i = 0; i < content.boards.size(); ++i) {
    // Kept in a variable because it is used twice: for the board's own check and as the prefix for
    // its nested entries.
    const std::string entry = Indexed("boards", i);
    CheckBoardBounds(content.boards[i], BoundsCheck(contentfiles::kBoards, entry, problems), entry,
                     problems);
  }
  // The surface is a single record in the boards file, so its entry name has no index. It may be
  // up to 1000 wide, five times the limit of a board.
  const BoundsCheck surface(contentfiles::kBoards, "Surface", problems);
  surface.Vec3Field("position", content.Surface.position, -100, 100);
  surface.Vec2Field("size", content.Surface.size, 1, 1000);
}

// Each tube is judged by itself; nothing here compares its travel limits with the size of a board.
void CheckTubesBounds(const GameContent& content, ContentProblems& problems) {
  BoundsCheck(contentfiles::kTubes, "", problems).Count("magTubes", content.magTubes.size(), 100);
  for (std::size_t i = 0; i < content.magTubes.size(); ++i) {
    const TubeDef& tube = content.magTubes[i];
    const BoundsCheck check(contentfiles::kTubes, Indexed("magTubes", i), problems);
    check.Number("height", tube.height, 0.1, 50);
    check.Number("suctionRadius", tube.suctionRadius, 0.05, 20);
    check.Number("suctionHeight", tube.suctionHeight, 0.05, 50);
    check.Vec3Field("suctionCenter", tube.suctionCenter, -50, 50);
    check.Vec3Field("magnetPoint", tube.magnetPoint, -50, 50);
    check.Vec3Field("kinematicCutoffPoint", tube.kinematicCutoffPoint, -50, 50);
    check.Number("magnetForce", tube.magnetForce, 0.01, 1000);
    check.Number("movementMultiplier", tube.movementMultiplier, 0.05, 20);
    // Drag may be 0, which means no damping, while the magnet force above must stay positive for
    // the tube to pull at all.
    check.Number("capturedDrag", tube.capturedDrag, 0, 1000);
    check.Number("defaultDrag", tube.defaultDrag, 0, 1000);
    check.Number("SkinObjectScale", tube.SkinObjectScale, 0.01, 100);
    check.Number("xBoundaryDistance", tube.xBoundaryDistance, 0.1, 200);
    check.Number("zBoundaryDistance", tube.zBoundaryDistance, 0.1, 200);
    check.Number("downScaleHeight", tube.downScaleHeight, -50, 50);
    check.Number("downScaleDuration", tube.downScaleDuration, 0, 10);
  }
}

// Sets no limit on the number of templates or skin objects: CheckBeads demands an exact template
// count, and CheckSkins reports repeated skin objects.
void CheckBeadsBounds(const GameContent& content, ContentProblems& problems) {
  for (std::size_t i = 0; i < content.ballPrefabs.size(); ++i) {
    const BallPrefabDef& bead = content.ballPrefabs[i];
    const BoundsCheck check(contentfiles::kBeads, Indexed("ballPrefabs", i), problems);
    check.Number("colliderRadius", bead.colliderRadius, 0.01, 5);
    // Checked for every bead, whatever its collider type, so a sphere also needs a valid box size;
    // the default of 0.5 per axis passes.
    check.Vec3Field("colliderSize", bead.colliderSize, 0.01, 10);
    // A mass of 0 is reported twice in a full check, here with the range and in CheckBeads as not
    // above 0.
    check.Number("mass", bead.mass, 1e-4, 100);
    check.Number("drag", bead.drag, 0, 1000);
    check.Number("angularDrag", bead.angularDrag, 0, 1000);
    check.Number("friction", bead.friction, 0, 10);
    // With a bounciness above 1 a bead would leave a collision faster than it came and gain energy
    // with each bounce.
    check.Number("bounciness", bead.bounciness, 0, 1);
  }
  // Skin objects come from their own file, so their messages must carry that file's name instead
  // of the beads file's.
  for (std::size_t i = 0; i < content.skinObjects.size(); ++i) {
    BoundsCheck(contentfiles::kSkinObjects, Indexed("skinObjects", i), problems)
        .Number("colliderRadius", content.skinObjects[i].colliderRadius, 0.01, 5);
  }
}

void CheckButtonsBounds(const GameContent& content, ContentProblems& problems) {
  BoundsCheck(contentfiles::kButtons, "", problems)
      .Count("uiButtonConfigs", content.uiButtonConfigs.size(), 64);
  for (std::size_t i = 0; i < content.uiButtonConfigs.size(); ++i) {
    const ButtonLayoutDef& layout = content.uiButtonConfigs[i];
    const BoundsCheck check(contentfiles::kButtons, Indexed("uiButtonConfigs", i), problems);
    // The top of 64 matches the limit on colorsInLevel and skinIdsInLevel, so the longest list a
    // level may have can still get a layout.
    check.Number("numColorsForLevel", layout.numColorsForLevel, 1, 64);
    // Anchored at the bottom center of the screen: the panel's center stays on screen.
    check.Number("panelPosition.x", layout.panelPosition.x, -kScreenHalfWidth, kScreenHalfWidth);
    check.Number("panelPosition.y", layout.panelPosition.y, 0, kScreenHeight);
    for (const Vec2& button : layout.buttons) {
      check.Number("buttons[].x", button.x, -kScreenHalfWidth, kScreenHalfWidth);
      // Unlike the panel's y, a button's y may be negative, down to a full screen height.
      check.Number("buttons[].y", button.y, -kScreenHeight, kScreenHeight);
    }
    // Twice the half width is the full reference width, 1242, and it limits the height of buttons
    // and icons too.
    check.Vec2Field("buttonSize", layout.buttonSize, 1, kScreenHalfWidth * 2);
    check.Vec2Field("iconSize", layout.iconSize, 1, kScreenHalfWidth * 2);
  }
}

// The settings are one record, so a single check with a fixed entry name serves them all. Integer
// settings widen to double without loss.
void CheckTuningBounds(const GameContent& content, ContentProblems& problems) {
  const GameManagerSettings& s = content.settings;
  const BoundsCheck check(contentfiles::kTuning, "GameManager", problems);
  check.Number("defaultGravity", s.defaultGravity, -1000, -0.1);  // beads must fall
  check.Number("numberOfBeadsToShine", s.numberOfBeadsToShine, 0, 100);
  check.Number("minimumTotalBallCountToEnableBeadShine", s.minimumTotalBallCountToEnableBeadShine,
               0, 100000);
  check.Number("swirlHeight", s.swirlHeight, 0, 50);
  check.Number("pushToCenterForce", s.pushToCenterForce, 0, 1000);
  check.Number("circularForce", s.circularForce, 0, 1000);
  check.Number("swirlLift", s.swirlLift, 0, 1000);
  check.Number("swirlDrag", s.swirlDrag, 0, 1000);
  check.Number("timeAfterCreateToPreventSurfaceCollision",
               s.timeAfterCreateToPreventSurfaceCollision, 0, 10);
  check.Number("SplashScreenFadeDuration", s.SplashScreenFadeDuration, 0, 10);
  check.Number("BonusButtonEaseDuration", s.BonusButtonEaseDuration, 0, 10);
  check.Number("skinDevAccessTouchDuration", s.skinDevAccessTouchDuration, 0, 60);
  // A bonus level interval is counted in levels, so the smallest that makes sense is 1; 0 is
  // reported.
  check.Number("showBonusLevelEveryNLevels", s.showBonusLevelEveryNLevels, 1, 10000);
  check.Count("insertBonusLevelsAt", s.insertBonusLevelsAt.size(), 10000);
  check.Count("RateOnCompletionOfTheseLevels", s.RateOnCompletionOfTheseLevels.size(), 10000);
  check.Count("LevelRewardVariation", s.LevelRewardVariation.size(), 10000);
  check.Count("WinTexts", s.WinTexts.size(), 10000);
}

}  // namespace

// Both ends belong to the range: a BallCount of 1 or 500 passes, and 0 gives "BallCount is 0; it
// must lie within 1 .. 500". The test asks whether the value is inside, because NaN fails every
// comparison: it is reported here, but would slip through a test for being outside.
void BoundsCheck::Number(const char* key, double value, double min, double max) const {
  if (value >= min && value <= max) return;
  problems_.push_back({file_, entry_,
                       std::string(key) + " is " + Text(value) + "; it must lie within " +
                           Text(min) + " .. " + Text(max)});
}

// Each axis is judged alone, so one vector can add two problems. The joined key is a temporary
// that lives until Number returns, and Number copies its text into the message.
void BoundsCheck::Vec2Field(const char* key, Vec2 value, double min, double max) const {
  Number((std::string(key) + ".x").c_str(), value.x, min, max);
  Number((std::string(key) + ".y").c_str(), value.y, min, max);
}

// All three axes share one range: (0, 150, 0) against -100 .. 100 adds one problem, for the y
// axis.
void BoundsCheck::Vec3Field(const char* key, Vec3 value, double min, double max) const {
  Number((std::string(key) + ".x").c_str(), value.x, min, max);
  Number((std::string(key) + ".y").c_str(), value.y, min, max);
  Number((std::string(key) + ".z").c_str(), value.z, min, max);
}

// Has no lower limit, so an empty list passes; where a list must not be empty, another check has
// to say so. With a maximum of 64, 64 entries pass and 65 are reported.
void BoundsCheck::Count(const char* key, std::size_t count, std::size_t max) const {
  if (count <= max) return;
  problems_.push_back({file_, entry_,
                       std::string(key) + " has " + std::to_string(count) +
                           " entries; at most " + std::to_string(max) + " are allowed"});
}

void CheckContentBounds(const GameContent& content, ContentProblems& problems) {
  CheckLevelsBounds(content, problems);
  CheckBoardsBounds(content, problems);
  CheckTubesBounds(content, problems);
  CheckBeadsBounds(content, problems);
  CheckButtonsBounds(content, problems);
  CheckTuningBounds(content, problems);
}

}  // namespace mb
