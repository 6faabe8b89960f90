#pragma once
// Color-blind symbols: a mark for each color (or skin object) of a level, drawn on its
// beads, its compartment and its color button when the player turns them on. A level's
// entry n (its n-th color, its n-th skin object) always has symbol n, so the symbols of one
// level differ whatever its colors are.

#include <cstddef>
#include <vector>

#include "src/game/GameTypes.h"

namespace mb {

class GameManager;

/// Distinct shapes of the game's font, more than any level has entries.
constexpr std::size_t kColorSymbolCount = 8;

/// The glyph (UTF-8) of symbol `slot`: circle, triangle, square, diamond, star, cross, heart,
/// downward triangle; "" outside the table.
const char* ColorSymbolGlyph(int slot);

/// The entry of `color` in a level's colors; -1 when the level has no such color.
int ColorSymbolSlot(const std::vector<BallColor>& levelColors, BallColor color);

/// The symbol slot of a bead or compartment of the level being played: its color's entry in
/// a standard level, its skin object's in a skin level; -1 when it has none.
int ColorSymbolSlot(const GameManager& game, BallColor color, SkinObject skinObject);

}  // namespace mb
