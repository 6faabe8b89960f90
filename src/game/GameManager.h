#pragma once
// The hub of the game: settings, level templates, boards and tubes, colors and skins, and
// the live groups of beads. Its behaviour is split by subsystem over several files; this
// header is the one place every subsystem includes to see it.

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "src/game/GameManagerSettings.h"
#include "src/game/GameRecords.h"
#include "src/game/GameTypes.h"
#include "src/game/LevelController.h"
#include "src/services/Services.h"

namespace mb {

class BallController;
class BoardController;
class MagTubeController;
class GameObject;
class Image;
class Text;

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

  // --- level state: filled by level loading, read by board play ---
  LevelController* currentLevel = nullptr;
  SkinMode skinMode = SkinMode::Standard;
  int currentSkinPackIndex = 0;                ///< skin id of the pack in use
  std::vector<BallColor> ballColorsInLevel;    ///< the level's colors after the pass offset
  std::vector<BallColor> finalColorsInLevel;   ///< after exclusions; entry k = button k
  std::vector<int> skinIdsInLevel;
  std::vector<int> finalSkinIdsInLevel;        ///< after exclusions; entry k = button k
  std::vector<float> ballScales;
  MultiScaleBallMode multiScaleBallMode = MultiScaleBallMode::Random;
  DropMode ballDropMode = DropMode::Random;
  std::vector<int> RandomDropPointIndexes;
  std::vector<int> SwapDropPointIndexes;
  std::vector<int> ColorIndexesToExclude;      ///< positions in ballColorsInLevel
  std::vector<int> skinIdsToExclude;           ///< values of skinIdsInLevel
  BallController* ballPrefab = nullptr;        ///< template of a standard level's beads
  int currentUiButtonConfigID = 0;
  BoardController* board = nullptr;
  MagTubeController* magTube = nullptr;
  bool levelComplete = false;
  bool gameInProgress = false;  ///< set by the hand-over; the tube and surface react
  bool UIOpen = false;          ///< the skins panel is open: the tube ignores the pointer
  // Scene references used by board play; any may be null in a small test scene.
  Text* TapToStartText = nullptr;
  Image* progressFillImage = nullptr;
  GameObject* ProgressContainer = nullptr;
  GameObject* WinCelebration = nullptr;
  GameObject* Surface = nullptr;
  Services services;            ///< outside services; null pointers are skipped
  /// Ends the tutorial guide; called by the second color button. Set by the guide.
  std::function<void()> finishTutorialGuide;

  // --- beads (src/board/GameManagerBeads.cpp) ---
  std::vector<BallController*> balls;  ///< live beads of the level, in creation order
  int droppedBallCounter = 0;
  int dropPointCounter = 0;
  int multiScaleCounter = 0;
  void InstantiateBeads();
  void DropBallAtPoint(Vec3 dropPoint, BallColor color);
  void DropSkinObjectAtPoint(Vec3 dropPoint, SkinObject skinObject);
  Vec3 GetBallScale();
  void AddBallToBallColorList(BallController* ball);
  void AddObjectToSkinObjectList(BallController* ball);
  void EnableGamePlay();
  /// Grows at every InstantiateBeads: a delayed call made for one level checks it so that
  /// it never acts on a level loaded after it.
  int beadsGeneration = 0;

  // --- totals and escaped beads (src/board/GameManagerTotals.cpp) ---
  std::vector<Vec3> ballDropPoints;  ///< the board's return points
  int totalBallsHome = 0;
  int startingProgressRange = 0;
  int CalculatedNumberOfBallsHome() const;
  void UpdateBallTotals();
  void MoveEscapedBallBackToBoard(BallController* ball);
  void BallMoveBackToBoardComplete(BallController* ball);
  /// Level completion; an empty stand-in until completion lands (it ignores repeats).
  void GameComplete();
  /// Beacons over the last beads; stand-ins until the effects land.
  void ShowBeacons();
  void HideBeacons();
  void PlayHaptic(HapticPattern pattern);

  // --- color buttons (src/skins/GameManagerButtons.cpp) ---
  void OnButton1Tapped();
  void OnButton2Tapped();
  void OnButton3Tapped();
  void OnButton4Tapped();
  void OnButton5Tapped();
  void OnButton6Tapped();
  void UpdateSelectedButton(int buttonIndex);
  /// The level's tube, when there is one: MagTubeController::SetMagTubeColor / ...Skin.
  void SetMagTubeColor(BallColor color);
  void SetMagTubeSkin(SkinObject skinObject);
  /// Entry `skinId` of the selected pack's skinsInPack; NonSkinObject when out of range.
  SkinObject GetPackSkinObject(int skinId) const;
  /// The skin object of final entry `entry` in a skin level; NonSkinObject when out of range.
  SkinObject GetFinalSkinObject(int entry) const;

  // --- UI helpers (src/ui) ---
  /// Undims (white, opaque) or dims (white, alpha 0.6) a button's images; null entries skipped.
  static void EnableButtonState(const std::vector<Image*>& images, bool enabled);

 private:
  void OnButtonTapped(int entry);
};

}  // namespace mb
