/*
 * Tests the geometry of every board and tube in the content and appends a problem for each rule
 * that does not hold, leaving the content unchanged. CheckBoardsAndTubes is the way in: it hands
 * each board to CheckBoard, which goes on to compartments, return points, tube reach and dividers,
 * and each tube to CheckTube. Footprints are compared in the x/z plane, with y as height. The
 * entry string grows on the way down, so that a problem names the exact element. The order of the
 * calls decides only the order of the problems.
 */
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <string>

#include "src/game/ContentCheck.h"

namespace mb {
namespace {

// Slack for float rounding. It widens InsideFootprint but narrows Overlap, so a point exactly on
// an edge counts as inside, while two compartments that only share an edge do not count as
// overlapping.
constexpr float kEpsilon = 1e-3f;

// Half extents of a compartment's footprint, x and z.
bool InsideFootprint(Vec3 point, Vec3 center, Vec2 size, float margin = 0.0f) {
  // A Vec2 size keeps the extent along z in its y. With center 0, size 4 and no margin, points up
  // to x = 2.001 pass. Height is not looked at; a caller that cares tests y itself.
  return std::fabs(point.x - center.x) <= size.x / 2 - margin + kEpsilon &&
         std::fabs(point.z - center.z) <= size.y / 2 - margin + kEpsilon;
}

bool Overlap(const CompartmentDef& a, const CompartmentDef& b) {
  // Two rectangles overlap when their centers are closer than the sum of their half extents on
  // both axes. Sizes 2 and 4 with centers 3 apart only touch: (2 + 4) / 2 is 3, and 3 is not below
  // 2.999.
  return std::fabs(a.position.x - b.position.x) < (a.size.x + b.size.x) / 2 - kEpsilon &&
         std::fabs(a.position.z - b.position.z) < (a.size.y + b.size.y) / 2 - kEpsilon;
}

// How far a point lies from a divider's footprint, across the board (x and z).
float ClearanceFrom(const DividerDef& divider, Vec3 point) {
  // The distance is 0 on an axis where the point lies within the divider's span. For a divider at
  // x = 1 of size 0.5 and a point at x = 2, dx is 1 - 0.25 = 0.75.
  const float dx = std::fmax(0.0f, std::fabs(point.x - divider.position.x) - divider.size.x / 2);
  const float dz = std::fmax(0.0f, std::fabs(point.z - divider.position.z) - divider.size.z / 2);
  return std::sqrt(dx * dx + dz * dz);
}

// An escaped bead is dropped from a return point: it must land in a compartment, not on the
// top of a divider, where it would rest in none.
void CheckReturnPoint(const BoardDef& board, Vec3 point, const std::string& where, ContentProblems& problems) {
  // One fixed distance for all boards; the bead scale of the levels that use the board plays no
  // part in it.
  constexpr float kDividerClearance = 0.5f;
  const char* file = contentfiles::kBoards;
  bool overCompartment = false;
  for (const CompartmentDef& c : board.homeCompartments) overCompartment |= InsideFootprint(point, c.position, c.size);
  if (!overCompartment) {
    problems.push_back({file, where, "lies over no compartment, so a bead carried back there comes home in none"});
    return;
  }
  for (std::size_t j = 0; j < board.dividers.size(); ++j) {
    const float clearance = ClearanceFrom(board.dividers[j], point);
    if (clearance >= kDividerClearance - kEpsilon) continue;
    // Only clearances below 0.5 get here, and two significant digits of those fit the buffer even
    // in exponent form, such as 1.2e-05.
    char distance[16];
    std::snprintf(distance, sizeof distance, "%.2g", clearance);
    problems.push_back({file, where, std::string("lies ") + distance + " from " + Indexed("dividers", j) +
                                         "; half a unit or more keeps a bead carried back there off the "
                                         "divider's top"});
  }
}

void CheckCompartment(const BoardDef& board, const CompartmentDef& c, const std::string& entry,
                      ContentProblems& problems) {
  const char* file = contentfiles::kBoards;
  // Written as a negated "above 0" so that a NaN, which fails every comparison, is reported too.
  if (!(c.size.x > 0 && c.size.y > 0 && c.wallHeight > 0)) {
    problems.push_back({file, entry, "size and wallHeight must be above 0"});
  }
  // Compartment positions are relative to the board's center, hence the footprint around the
  // origin. The two tests exclude each other, so a compartment gets one of the messages: on a
  // board 10 wide, one at x = 4 of size 3 reaches 5.5 and is told as beyond the edge.
  if (!InsideFootprint(c.position, Vec3{}, board.size)) {
    problems.push_back({file, entry, "the compartment's center lies off the board"});
  } else if (std::fabs(c.position.x) + c.size.x / 2 > board.size.x / 2 + kEpsilon ||
             std::fabs(c.position.z) + c.size.y / 2 > board.size.y / 2 + kEpsilon) {
    problems.push_back({file, entry, "the compartment reaches beyond the board"});
  }
  if (c.dropPoints.empty()) {
    problems.push_back({file, entry, "needs at least one drop point"});
  }
  for (std::size_t i = 0; i < c.dropPoints.size(); ++i) {
    const Vec3 p = c.dropPoints[i];
    // Drop points use the same board coordinates as the compartment's own position. The height
    // test has no slack: a point exactly at floor height is a problem.
    if (!InsideFootprint(p, c.position, c.size) || !(p.y > c.position.y)) {
      problems.push_back({file, entry + "." + Indexed("dropPoints", i),
                          "lies outside the compartment or below its floor"});
    }
  }
}

void CheckBoard(const BoardDef& board, const std::string& entry, const GameContent& content,
                ContentProblems& problems) {
  const char* file = contentfiles::kBoards;
  if (!(board.size.x > 0 && board.size.y > 0 && board.boundaryHeight > 0)) {
    problems.push_back({file, entry, "size and boundaryHeight must be above 0"});
  }
  if (board.homeCompartments.empty()) {
    problems.push_back({file, entry, "needs at least one home compartment"});
  }
  for (std::size_t i = 0; i < board.homeCompartments.size(); ++i) {
    const std::string where = entry + "." + Indexed("homeCompartments", i);
    CheckCompartment(board, board.homeCompartments[i], where, problems);
    // Only earlier compartments are compared, so each pair is tested once, told at the later one,
    // and no compartment meets itself.
    for (std::size_t j = 0; j < i; ++j) {
      if (Overlap(board.homeCompartments[i], board.homeCompartments[j])) {
        problems.push_back({file, where, "overlaps compartment " + std::to_string(j)});
      }
    }
  }
  if (board.DropPoints.empty()) {
    problems.push_back({file, entry, "needs return points (DropPoints) for escaped beads"});
  }
  for (std::size_t i = 0; i < board.DropPoints.size(); ++i) {
    const std::string where = entry + "." + Indexed("DropPoints", i);
    if (!InsideFootprint(board.DropPoints[i], Vec3{}, board.size)) {
      problems.push_back({file, where, "lies off the board"});
    } else {
      CheckReturnPoint(board, board.DropPoints[i], where, problems);
    }
  }
  for (std::size_t t = 0; t < content.magTubes.size(); ++t) {
    const TubeDef& tube = content.magTubes[t];
    // The start is stored relative to the board, while the tube's limits lie symmetrically around
    // the origin, so the board's position is added first. Every tube is tested because a level
    // picks its board and its tube by separate indexes, and any pair may meet.
    const Vec3 start = board.magTubeStartPosition + board.position;
    if (std::fabs(start.x) > tube.xBoundaryDistance + kEpsilon ||
        std::fabs(start.z) > tube.zBoundaryDistance + kEpsilon) {
      problems.push_back({file, entry,
                          "magTubeStartPosition lies outside the reach of magTubes[" +
                              std::to_string(t) + "]"});
    }
  }
  for (std::size_t i = 0; i < board.dividers.size(); ++i) {
    const Vec3 s = board.dividers[i].size;
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) {
      problems.push_back({file, entry + "." + Indexed("dividers", i), "size must be above 0"});
    }
  }
}

void CheckTube(const TubeDef& tube, const std::string& entry, ContentProblems& problems) {
  const char* file = contentfiles::kTubes;
  if (!(tube.suctionRadius > 0 && tube.suctionHeight > 0)) {
    problems.push_back({file, entry, "suctionRadius and suctionHeight must be above 0"});
  }
  if (!(tube.xBoundaryDistance > 0 && tube.zBoundaryDistance > 0)) {
    problems.push_back({file, entry, "xBoundaryDistance and zBoundaryDistance must be above 0"});
  }
  if (!(tube.capturedDrag >= 0 && tube.defaultDrag >= 0 && tube.SkinObjectScale > 0 &&
        tube.downScaleDuration >= 0 && tube.height > 0)) {
    problems.push_back({file, entry,
                        "drags and downScaleDuration must be 0 or more, height and "
                        "SkinObjectScale above 0"});
  }
  // Only the heights are compared, and equal heights fail.
  if (!(tube.kinematicCutoffPoint.y < tube.magnetPoint.y)) {
    problems.push_back({file, entry, "kinematicCutoffPoint must lie below magnetPoint"});
  }
  CheckModel(tube.model, file, entry, problems);
}

}  // namespace

void CheckBoardsAndTubes(const GameContent& content, ContentProblems& problems) {
  if (content.boards.empty()) {
    problems.push_back({contentfiles::kBoards, "boards", "needs at least one board"});
  }
  for (std::size_t i = 0; i < content.boards.size(); ++i) {
    CheckBoard(content.boards[i], Indexed("boards", i), content, problems);
  }
  if (!(content.Surface.size.x > 0 && content.Surface.size.y > 0)) {
    problems.push_back({contentfiles::kBoards, "Surface", "size must be above 0"});
  }
  if (content.magTubes.empty()) {
    problems.push_back({contentfiles::kTubes, "magTubes", "needs at least one tube"});
  }
  for (std::size_t i = 0; i < content.magTubes.size(); ++i) {
    CheckTube(content.magTubes[i], Indexed("magTubes", i), problems);
  }
}

}  // namespace mb
