/*
 * Gives a level's color or skin object its index in that level's list and turns such an index into
 * a glyph; the -1 of a failed lookup yields an empty glyph.
 */
#include "src/game/ColorSymbols.h"

#include "src/game/GameManager.h"

namespace mb {

const char* ColorSymbolGlyph(int slot) {
  static const char* const kGlyphs[kColorSymbolCount] = {"●", "▲", "■", "◆", "★", "✖", "♥", "▼"};
  if (slot < 0 || static_cast<std::size_t>(slot) >= kColorSymbolCount) return "";
  return kGlyphs[slot];
}

int ColorSymbolSlot(const std::vector<BallColor>& levelColors, BallColor color) {
  for (std::size_t i = 0; i < levelColors.size(); ++i) {
    if (levelColors[i] == color) return static_cast<int>(i);
  }
  return -1;
}

int ColorSymbolSlot(const GameManager& game, BallColor color, SkinObject skinObject) {
  if (game.skinMode != SkinMode::Skin) return ColorSymbolSlot(game.ballColorsInLevel, color);
  // A skin level compares objects, not pack ids, so color plays no part here.
  for (std::size_t i = 0; i < game.skinIdsInLevel.size(); ++i) {
    if (game.GetPackSkinObject(game.skinIdsInLevel[i]) == skinObject) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace mb
