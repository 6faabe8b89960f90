#pragma once
// `magbead check-levels`: the autoplay player plays every standard, skin and bonus level of
// the content, each headless from a fresh profile in memory, and a table says which ones it
// cleared. A level it cannot clear is a fault of the content. Skin levels are played with
// the packs a player can select: in turn (skin level i with the i-th pack, round the list),
// or each with every pack (allPacks).

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "src/game/Content.h"

namespace mb {

enum class LevelList { Standard, Skin, Bonus };

struct LevelCheck {
  LevelList list = LevelList::Standard;
  int index = 0;        ///< in its list
  int pack = 0;         ///< the skin pack of a skin level; 0 for the others
  int colors = 0;       ///< colors (or skin objects) played
  int beads = 0;
  bool cleared = false;
  double seconds = 0;   ///< simulated
  int frames = 0;
  int moves = 0;
  int lost = 0;         ///< beads below the board at the end, not on their way back
  int returned = 0;     ///< beads that fell below the board and were carried back
  std::string problem;  ///< why it was not cleared
};

struct CheckSettings {
  std::uint64_t seed = 1;
  int frameBudget = 7200;  ///< frames a level may take (2 minutes at 60 fps)
  int jobs = 1;            ///< levels played at once, each in a worker process of its own
  bool allPacks = false;   ///< every skin level with every selectable pack
};

/// Skin ids of the packs a player can select: every pack but 0 that is not coming soon and
/// has skin objects.
std::vector<int> SelectableSkinPacks(const GameContent& content);

/// Plays the level at `index` of `list` from a fresh profile; a skin level with skin pack
/// `pack` (0: the first selectable one).
LevelCheck CheckLevel(const GameContent& content, LevelList list, int index, const CheckSettings& settings,
                      int pack = 0);
/// Every level of the three lists, in list order, `settings.jobs` at a time; `onEach` sees each
/// result in list order as soon as it and the ones before it are in.
std::vector<LevelCheck> CheckAllLevels(const GameContent& content, const CheckSettings& settings,
                                       const std::function<void(const LevelCheck&)>& onEach = {});
/// "level 3", "skin level 1 / pack 4", "bonus level 2" (numbers from 1; skin ids as they are).
std::string LevelCheckName(const LevelCheck& check);

/// Prints the table and a closing line to `out`; 0 when every level was cleared, otherwise
/// 1 with a sentence on `err`. An empty `contentDir` checks the bundled content.
int RunCheckLevels(const std::string& contentDir, const CheckSettings& settings, std::ostream& out,
                   std::ostream& err);

}  // namespace mb
