#pragma once
// What the page's script may read of the board (window.magbead.board() in the page): the
// tube, the beads and the compartments as the built-in player sees them, and whether the
// game waits for the tap that starts it. A browser test steers a touch by it.

#include <string>

namespace mb {

class GameWorld;

/// The board as JSON: {"waitsForTap", "tapAt": [x, y], "screen": [w, h], "tube": {...},
/// "beads": [...], "compartments": [...]}; screen positions are drawable pixels from the
/// top-left corner, world positions are x and z on the board.
std::string DescribeBoardForPage(GameWorld& world);

}  // namespace mb
