#pragma once
// The configuration of one level. A level template is a scene object carrying this
// component; loading a level clones the template and reads the clone.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Math.h"
#include "src/game/GameTypes.h"

namespace mb {

class LevelController : public Component {
 public:
  using SkinMode = mb::SkinMode;

  SkinMode skinMode = SkinMode::Standard;  ///< not read: the player's choice decides
  DropMode ballDropMode = DropMode::Random;
  MultiScaleBallMode multiScalleBallMode = MultiScaleBallMode::Random;
  BallShape ballShape = BallShape::Sphere;
  int BallCount = 100;        ///< beads made: BallCount + 1
  int ReducedBeadCount = 0;   ///< not read
  float BallScale = 2.0f;     ///< bead scale when BallScales is empty
  std::vector<float> BallScales;
  std::vector<BallColor> colorsInLevel;       ///< before the per-pass offset
  std::vector<int> skinIdsInLevel;            ///< positions in the pack's skinsInPack
  std::vector<int> randomDropPointIndexes;    ///< compartments, for RandomFromList
  std::vector<int> swapDropPointIndexes;      ///< compartments, for SwapFromList
  std::vector<int> colorIndexesToExclude;     ///< positions in colorsInLevel
  std::vector<int> skinIdsToExclude;          ///< values of skinIdsInLevel
  int boardIndex = 0;
  int magTubeIndex = 0;
  bool enableSurface = false;
  MaterialRef surfaceMaterial;                ///< given to the surface when set
  Color surfaceColor = Color::White();        ///< not read
  Color backgroundColor = {0.4791296f, 0.714321f, 0.9150943f, 1.0f};
  Color boardColor = Color::White();
  float boardRotationSpeed = 20.0f;           ///< degrees per second
  std::string AlternateBoardABTestName;       ///< not read
  int AlternateBoardIndex = 0;                ///< not read
  float maxBallScale = 0.0f;                  ///< computed: largest bead scale
  float ballSpacing = 0.0f;                   ///< computed: stacking distance at drop points
  float downScaleThreshold = 2.5f;            ///< passed to the magnet tube
  bool bonusLevelUseSkins = false;

  /// The largest of BallScale and every entry of BallScales.
  float GetMaxBallScale() const;
  /// 0.22 at scale 1 or less to 1.25 at scale 6 or more, linear in between.
  static float GetBallSpacingFromScale(float scale);
  /// Stores GetMaxBallScale() in maxBallScale and its spacing in ballSpacing; returns it.
  float GetBallSpacingForLevel();
};

}  // namespace mb
