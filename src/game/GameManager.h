#pragma once
// The hub of the game: settings, level templates, boards and tubes, colors and skins, and
// the live groups of beads. Its behaviour is split by subsystem over several files; this
// header is the one place every subsystem includes to see it.

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "src/game/GameManagerSettings.h"
#include "src/game/GameRecords.h"
#include "src/game/GameTypes.h"
#include "src/game/LevelController.h"

namespace mb {

class BallController;
class BoardController;
class MagTubeController;

class GameManager : public Component, public GameManagerSettings {
 public:
  using BallShape = mb::BallShape;
  using DropMode = mb::DropMode;
  using MultiScaleBallMode = mb::MultiScaleBallMode;

  // Level templates: scene objects carrying a LevelController, cloned when a level loads.
  std::vector<LevelController*> levels;       ///< the main sequence
  std::vector<LevelController*> skinLevels;   ///< used instead of levels in skin mode
  std::vector<LevelController*> bonusLevels;  ///< played in turn
  std::vector<BoardController*> boards;       ///< a level activates one
  std::vector<MagTubeController*> magTubes;   ///< a level activates one
  /// Bead templates of standard levels, by slot (see GetBallPrefabFromShape).
  std::vector<BallController*> ballPrefabs;

  std::vector<BallColorScheme> ballColorSchemes;  ///< indexed by BallColor value
  std::vector<SkinObjectData> skinObjects;
  std::vector<SkinPack> skinPacks;                ///< position = skin id
  std::vector<UIButtonConfig> uiButtonConfigs;    ///< one layout per color count

  // Live beads by color and by skin object. Compartments keep references to these groups,
  // which a deque keeps valid while groups are appended.
  std::deque<BallColorList> ballColorLists;
  std::deque<SkinObjectList> skinObjectLists;

  /// The first record for `skinObject`, or null when there is none.
  const SkinObjectData* GetSkinObjectData(SkinObject skinObject) const;
  /// The template of a shape's slot; null for a shape outside the enumeration or a slot
  /// that ballPrefabs does not fill.
  BallController* GetBallPrefabFromShape(BallShape shape) const;
};

}  // namespace mb
