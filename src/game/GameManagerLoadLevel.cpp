// GameManager's level loading: chooses the test, bonus or standard level, fixes the colors
// or skins it plays, lays out the color buttons, and sets up the board, the tube and the
// surface before the beads are placed.

#include <cstddef>
#include <cstdint>

#include "engine/core/Activation.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BoardController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"
#include "src/game/TabletScale.h"
#include "src/skins/PackGridController.h"
#include "src/ui/Guide_scr.h"

namespace mb {
namespace {

// Every completed pass over the levels moves their colors on by this many scheme entries.
constexpr int kColorOffsetPerPass = 12;
// Width divided by height: a 3:4 portrait screen (0.75) counts as a tablet, a 9:16 phone (0.5625)
// does not, and a landscape window (above 1) does.
constexpr float kTabletAspect = 0.65f;

void SetText(Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

template <class T>
bool HasIndex(const std::vector<T>& list, int index) {
  // Callers pass -1 for an entry they did not find; it is refused here just like an index past the
  // end.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

bool Contains(const std::vector<int>& list, int value) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

int GameManager::GetUserFacingLevelNumber() const {
  return UserFacingLevelNumber(currentLevelIndex, completeGameIterationCount,
                               static_cast<int>(levels.size()));
}

// Without an Input the default Screen stands in, and a height of 0 or less answers false, which
// also keeps the division from dividing by zero.
bool GameManager::screenIsTabletAspect() const {
  const Input* input = GetEngine().Find<Input>();
  const Screen screen = input ? input->GetScreen() : Screen{};
  if (screen.height <= 0) return false;
  return static_cast<float>(screen.width) / static_cast<float>(screen.height) >= kTabletAspect;
}

// Shifts a color by 12 schemes per pass and wraps it into the scheme list. With 20 schemes, color
// 5 becomes 17 in pass 1 and 29 % 20 = 9 in pass 2; pass -1 gives -7, which wraps to 13. The sum
// is made in 64 bits because 12 times a large pass count could overflow an int. With no schemes
// the color comes back unchanged.
BallColor GameManager::GetLevelColorWithIterationOffset(BallColor ballColor) const {
  const auto count = static_cast<std::int64_t>(ballColorSchemes.size());
  if (count == 0) return ballColor;
  std::int64_t c = static_cast<std::int64_t>(ballColor) +
                   std::int64_t{kColorOffsetPerPass} * completeGameIterationCount;
  if (c >= count) c %= count;
  // A negative pass count (a damaged store) would name no color: wrap it into range too.
  if (c < 0) c = (c % count + count) % count;
  return static_cast<BallColor>(c);
}

// Exclusion goes by position in the level's list, not by color: {4, 7, 9} with position 1 excluded
// leaves {4, 9}. A color listed twice keeps the copy whose position is not excluded.
void GameManager::InitFinalColorsInLevel() {
  finalColorsInLevel.clear();
  for (std::size_t i = 0; i < ballColorsInLevel.size(); ++i) {
    if (!Contains(ColorIndexesToExclude, static_cast<int>(i))) {
      finalColorsInLevel.push_back(ballColorsInLevel[i]);
    }
  }
}

// Unlike the colors, skins are excluded by value, so an excluded id goes wherever it stands: {0,
// 2, 2, 5} without 2 leaves {0, 5}. Order is kept, and the first id left also dresses the tube.
void GameManager::InitFinalSkinsInLevel() {
  finalSkinIdsInLevel.clear();
  for (int id : skinIdsInLevel) {
    if (!Contains(skinIdsToExclude, id)) finalSkinIdsInLevel.push_back(id);
  }
}

// The steps hand data to each other, so their order matters. Choosing the level sets the mode and
// pack, ChooseBonusSkin may change both, CopyLevelValues fills the lists that the final colors or
// skins are filtered from, and the buttons and the tube then read those filtered lists.
void GameManager::LoadLevel() {
  Progress progress(Prefs());
  if (progress.GetCurrentLevel() > 0 && Guide_scr::Instance) Guide_scr::Instance->HideAll();
  // Every load plays the stored skin, so a selection made before it (the gift's, say) leaves
  // the skins panel nothing to reload when it next closes.
  triggerLevelReloadOnSkinsUiClose = false;
  isBonusLevel = false;
  AdYuansState(false);
  Show(SkipButton, myAD.IsVideoReady("pass_qtvk", true));
  if (auto* physics = GetEngine().Find<PhysicsWorld>()) physics->SetGravity({0, defaultGravity, 0});
  userTapped = false;
  swirlForcesEnabled = false;
  // Beacons of a level left early mark nothing on the next board, where the shine may
  // never run again to hide them.
  HideBeacons();
  Show(SettingsButton, true);
  ShowSettingMenu(false);
  Show(TapToStartImage, false);
  // Written before a standard level reads its index below, so the forced id decides that level; it
  // also stays in the store afterwards.
  if (ForceToLevelID > 0) progress.SetCurrentLevel(ForceToLevelID);

  completeGameIterationCount = progress.GetGameIterationCount();
  EarnedCoins = progress.GetEarnedCoins();
  RandomPurchaseCount = progress.GetRandomPurchaseCount();
  nextRandomUnlockAmount = RandomUnlockPrice(StartingRandomPurchaseAmount,
                                             RandomPurchaseIncrementAmount, RandomPurchaseCount);
  SetText(skinsUnlockRandomButtonCoinCountText, std::to_string(nextRandomUnlockAmount));
  SetText(skinsUiWatchRVButtonCoinCountText, std::to_string(WatchRVRewardAmount));

  if (enableTestLevel) {
    ChooseTestLevel();
  } else {
    // Must run before a new level is chosen, because both choosers overwrite currentLevel, the
    // only pointer to the level being left.
    RetireLevelClone();
    if (progress.GetPlayBonusLevel() && !bonusLevels.empty()) {
      ChooseBonusLevel();
    } else {
      ChooseStandardLevel();
    }
  }
  // Everything below reads through currentLevel. A null template or an empty level list ends the
  // load here, before the screen is reset or a board is picked.
  if (!currentLevel) {
    Log::Error("LoadLevel: there is no level to play");
    return;
  }
  // Comes before the filtering, the buttons and the tube, which all branch on the mode and pack
  // this may change.
  ChooseBonusSkin();
  ResetLevelScreen();
  // The pack grid takes the columns the screen's room asks for before it is scaled to it.
  if (auto* arrangement = skinButtonsContainer ? skinButtonsContainer->GetComponent<PackGridController>() : nullptr) {
    arrangement->Arrange();
  }
  // Other screens show them at their own scale: a window made tablet-shaped (landscape, say)
  // and then phone-shaped again must not keep them small.
  const bool tablet = screenIsTabletAspect();
  if (TapToStartImage) TapToStartImage->GetTransform().SetLocalScale(Vec3::One() * (tablet ? kTabletHalfScale : 1.0f));
  if (const auto* grid = skinButtonsContainer ? skinButtonsContainer->GetComponent<RectTransform>() : nullptr) {
    skinButtonsContainer->GetTransform().SetLocalScale(Vec3::One() * (tablet ? TabletGridScale(*grid) : 1.0f));
  }
  CopyLevelValues();
  if (skinMode == SkinMode::Skin) {
    InitFinalSkinsInLevel();
  } else {
    InitFinalColorsInLevel();
  }
  ColorButtonLayouts();
  // Sets board and magTube, either of which can be null afterwards; the steps below test for that.
  ActivateBoardAndTube();
  ShowSurface();
  droppedBallCounter = 0;
  levelComplete = false;
  if (board) {
    board->InitBoard(this, currentLevel->boardColor);
    board->rotationSpeed = currentLevel->boardRotationSpeed;
  }
  if (mainCamera) mainCamera->backgroundColor = currentLevel->backgroundColor;
  // Needs both the board picked above, for its start position, and the filtered lists, for the
  // tube's first color or skin.
  PlaceTube();
  RefreshSkinsUI(false);
  InstantiateBeads();
  // Asked for only after InstantiateBeads, so that the count is taken from this level's beads.
  if (magTube) magTube->MakeRoomForBeads(static_cast<int>(balls.size()));
}

// Plays the level currentLevel already points to, without cloning it. If that level asks for skins
// a random pack other than the default is used, otherwise pack 0 in standard colors.
void GameManager::ChooseTestLevel() {
  Show(StarBarContainer, false);
  SetText(LevelText, "TEST LEVEL");
  if (currentLevel && currentLevel->bonusLevelUseSkins) {
    currentSkinPackIndex = GetAnyRandomNonDefaultSkinID();
    skinMode = SkinMode::Skin;
  } else {
    currentSkinPackIndex = 0;
    skinMode = SkinMode::Standard;
    bonusLevelSkinID = 0;
  }
}

// The caller has checked that bonusLevels is not empty, and the index taken must lie inside it.
// The color mode set here is provisional: ChooseBonusSkin decides the real one once currentLevel
// is known.
void GameManager::ChooseBonusLevel() {
  Progress progress(Prefs());
  Show(openSkinsUIButton, false);
  currentSkinPackIndex = 0;
  skinMode = SkinMode::Standard;
  playingBonusLevel = true;
  // Cleared as soon as the bonus level is taken, so the next load goes back to the standard
  // sequence unless the flag is set again.
  progress.SetPlayBonusLevel(false);
  const int b = progress.TakeBonusLevelIndex(static_cast<int>(bonusLevels.size()));
  currentLevel = CloneLevel(bonusLevels[static_cast<std::size_t>(b)]);
  SetText(LevelText, "奖励关卡");
  isBonusLevel = true;
  Show(StarBarContainer, false);
}

// Starts from the stored skin mode and falls back to standard colors in two cases: no skin level
// at this index, or a stored pack that cannot play it. Both checks come before the level list is
// picked, so mode, pack and cloned level agree.
void GameManager::ChooseStandardLevel() {
  Progress progress(Prefs());
  Show(openSkinsUIButton, true);
  if (progress.GetSkinMode()) {
    skinMode = SkinMode::Skin;
    currentSkinPackIndex = progress.GetCurrentSkinID();
  } else {
    skinMode = SkinMode::Standard;
    currentSkinPackIndex = 0;
  }
  playingBonusLevel = false;
  // A stored index beyond the list (a forced id too high, a shortened list) plays level 0.
  currentLevelIndex = progress.GetLevelIndex(static_cast<int>(levels.size()));
  Log::Info("currentLevelIndex " + std::to_string(currentLevelIndex));
  gameTJ.Level_Enter(currentLevelIndex);
  // The index was fitted to the length of levels, and skinLevels may be shorter. This check also
  // makes the unchecked indexing just below valid.
  if (skinMode == SkinMode::Skin && !HasIndex(skinLevels, currentLevelIndex)) {
    Log::Warning("no skin level for index " + std::to_string(currentLevelIndex) +
                 "; playing the standard level in colors");
    skinMode = SkinMode::Standard;
    currentSkinPackIndex = 0;
  }
  const LevelController* skinLevel =
      skinMode == SkinMode::Skin ? skinLevels[static_cast<std::size_t>(currentLevelIndex)] : nullptr;
  if (skinLevel && !SkinPackPlaysLevel(currentSkinPackIndex, *skinLevel)) {
    // A damaged store: every bead would become an object that no compartment wants.
    Log::Warning("the stored skin " + std::to_string(currentSkinPackIndex) +
                 " names no pack with an object for every skin id of skin level " +
                 std::to_string(currentLevelIndex) + "; playing the standard colors");
    skinMode = SkinMode::Standard;
    currentSkinPackIndex = 0;
  }
  // One index serves both lists, so switching skins on or off keeps the player's place in the
  // sequence.
  const auto& list = skinMode == SkinMode::Skin ? skinLevels : levels;
  // With no levels at all this yields null, on which LoadLevel logs an error and stops.
  currentLevel = HasIndex(list, currentLevelIndex)
                     ? CloneLevel(list[static_cast<std::size_t>(currentLevelIndex)])
                     : nullptr;
  // Computed from currentLevelIndex and the pass count, so both must already be set for this load.
  const int number = GetUserFacingLevelNumber();
  SetText(LevelText, "关卡 " + std::to_string(number));
  Show(StarBarContainer, false);
  if (services.analytics) {
    services.analytics->SendProgressionEvent(ProgressionStatus::Start, "level" + std::to_string(number));
  }
  if (services.remoteSettings) services.remoteSettings->TrackProgress(ProgressKind::GameStart, number);
}

// Remembers the new clone in levelClone, by which RetireLevelClone later tells a clone from a
// level that was assigned directly. A null template returns null and leaves levelClone as it was.
LevelController* GameManager::CloneLevel(const LevelController* levelTemplate) {
  if (!levelTemplate) return nullptr;
  GameObject* clone = GetScene().Instantiate(levelTemplate->GetGameObject());
  clone->SetActive(true);
  levelClone = clone->GetComponent<LevelController>();
  return levelClone;
}

// Keeps at most one left level alive. Playing A, B, C: loading B hides A and remembers it; loading
// C destroys A, then hides and remembers B.
void GameManager::RetireLevelClone() {
  Show(currentLevel, false);
  // The level just left stays in the scene, inactive, as it always has; the one left before
  // it is read by nothing and goes, or a long session would keep one object per level played.
  if (retiredLevelClone) GetScene().Destroy(&retiredLevelClone->GetGameObject());
  // Only a clone made by CloneLevel is remembered for destruction; a test level placed in
  // currentLevel is hidden but must survive.
  retiredLevelClone = currentLevel && currentLevel == levelClone ? currentLevel : nullptr;
}

// Settles the look of a bonus level: a pack id already set (1 or more) wins, then a random pack if
// the level wants skins, else plain colors. The id drawn stays in bonusLevelSkinID until a
// standard level is loaded, which sets it back to 0.
void GameManager::ChooseBonusSkin() {
  if (!playingBonusLevel) {
    bonusLevelSkinID = 0;
    return;
  }
  if (bonusLevelSkinID >= 1) {
    currentSkinPackIndex = bonusLevelSkinID;
    skinMode = SkinMode::Skin;
  } else if (currentLevel->bonusLevelUseSkins) {
    int id = GetRandomUnacquiredSkinID();
    // An id of 0 is taken to mean that no unacquired pack is left, so any pack but the default
    // will do.
    if (id == 0) id = GetAnyRandomNonDefaultSkinID();
    currentSkinPackIndex = bonusLevelSkinID = id;
    skinMode = SkinMode::Skin;
  } else {
    currentSkinPackIndex = 0;
    skinMode = SkinMode::Standard;
    bonusLevelSkinID = 0;
  }
}

// Undoes what the previous level's completion left on screen and brings back the start prompt. It
// runs before the beads are made, hence the text saying they are loading.
void GameManager::ResetLevelScreen() {
  Show(GameCompletePanel, false);
  AdYuansState(false);
  Show(GoToNextButton, false);
  Show(WinCelebration, false);
  Show(WinText, false);
  Show(ProgressContainer, false);
  Show(BonusLevel10xButton, false);
  Show(SkipBonusLevelRewardText, false);
  Show(TapToStartImage, true);
  PromotionItemVisibleState(true);
  Show(TapToStartText, true);
  SetText(TapToStartText, "珠子加载中...");
  SetText(HudCoinCountText, std::to_string(EarnedCoins));
}

// Takes the level's settings into this object, where the rest of the load reads them, and restarts
// the two per-level counters.
void GameManager::CopyLevelValues() {
  LevelController& level = *currentLevel;
  dropPointCounter = 0;
  multiScaleCounter = 0;
  numBalls = level.BallCount;
  ballScale = level.BallScale;
  ballScales = level.BallScales;
  // In place on the level object: a fresh clone keeps its template's authored colors, while
  // the test level, which is not cloned, moves on by another pass's offset at every load.
  for (BallColor& color : level.colorsInLevel) color = GetLevelColorWithIterationOffset(color);
  // Copied after the loop above, so the final colors, and with them the buttons and the tube,
  // carry the current pass's shift.
  ballColorsInLevel = level.colorsInLevel;
  multiScaleBallMode = level.multiScalleBallMode;
  // Null when the shape has no slot or the prefab list is too short for it.
  ballPrefab = GetBallPrefabFromShape(level.ballShape);
  skinIdsInLevel = level.skinIdsInLevel;
  skinIdsToExclude = level.skinIdsToExclude;
  ballDropMode = level.ballDropMode;
  RandomDropPointIndexes = level.randomDropPointIndexes;
  SwapDropPointIndexes = level.swapDropPointIndexes;
  ColorIndexesToExclude = level.colorIndexesToExclude;
}

// Picks the panel made for exactly as many buttons as there are final colors or skins, and hides
// the others. If two panels fit, both are laid out and the later index is kept; if none fits,
// currentUiButtonConfigID keeps its earlier value.
void GameManager::ColorButtonLayouts() {
  const std::size_t count =
      skinMode == SkinMode::Skin ? finalSkinIdsInLevel.size() : finalColorsInLevel.size();
  for (std::size_t d = 0; d < uiButtonConfigs.size(); ++d) {
    const UIButtonConfig& layout = uiButtonConfigs[d];
    if (layout.numColorsForLevel < 0 || static_cast<std::size_t>(layout.numColorsForLevel) != count) {
      Show(layout.buttonConfigPanel, false);
      continue;
    }
    currentUiButtonConfigID = static_cast<int>(d);
    ColorButtonLayout(layout);
  }
}

// In skin mode a button is resolved in three steps: final ids {2, 5} give button 1 the entry 5,
// skinsInPack[5] names the skin object, and that object's record holds the color and icon. In
// color mode the final color indexes ballColorSchemes directly, and the icon is hidden.
void GameManager::ColorButtonLayout(const UIButtonConfig& layout) {
  const bool skin = skinMode == SkinMode::Skin;
  const SkinPack* pack =
      skin && HasIndex(skinPacks, currentSkinPackIndex) ? &skinPacks[static_cast<std::size_t>(currentSkinPackIndex)]
                                                        : nullptr;
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    Image* button = layout.buttons[i];
    Image* icon = i < layout.skinIcons.size() ? layout.skinIcons[i] : nullptr;
    if (skin) {
      // A button beyond the list gets -1, finds no record and so keeps the color it had.
      const int entry = i < finalSkinIdsInLevel.size() ? finalSkinIdsInLevel[i] : -1;
      const SkinObjectData* record =
          pack && HasIndex(pack->skinsInPack, entry)
              ? GetSkinObjectData(pack->skinsInPack[static_cast<std::size_t>(entry)])
              : nullptr;
      if (record && button) button->SetColor(record->SpriteColor);
      if (icon) {
        icon->GetGameObject().SetActive(true);
        if (record) icon->SetSprite(record->SkinObjectIcon);
      }
    } else {
      const int color = i < finalColorsInLevel.size() ? static_cast<int>(finalColorsInLevel[i]) : -1;
      if (button && HasIndex(ballColorSchemes, color)) {
        button->SetColor(ballColorSchemes[static_cast<std::size_t>(color)].SpriteColor);
      }
      Show(icon, false);
    }
  }
  auto* marker = layout.SelectedButtonImage
                     ? layout.SelectedButtonImage->GetGameObject().GetComponent<RectTransform>()
                     : nullptr;
  auto* first = !layout.buttons.empty() && layout.buttons[0]
                    ? layout.buttons[0]->GetGameObject().GetComponent<RectTransform>()
                    : nullptr;
  // The marker starts on the first button because PlaceTube gives the tube the first final color
  // or skin.
  if (marker && first) marker->SetAnchoredPosition(first->GetAnchoredPosition());
  if (Transform* firstChild = layout.buttonConfigPanel ? layout.buttonConfigPanel->GetTransform().GetChild(0) : nullptr) {
    float scale = 1;
    if (screenIsTabletAspect()) {
      const auto* row = firstChild->GetGameObject().GetComponent<RectTransform>();
      // The row is fitted from its own size and the first button's; without either rectangle a
      // fixed tablet scale is used.
      scale = row && first ? TabletButtonRowScale(*row, *first) : kTabletHalfScale;
    }
    firstChild->SetLocalScale(Vec3::One() * scale);
  }
}

// Both pointers are cleared first, so a level index that names nothing leaves null instead of the
// previous level's board or tube. All other boards and tubes are hidden.
void GameManager::ActivateBoardAndTube() {
  board = nullptr;
  magTube = nullptr;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const bool chosen = static_cast<int>(i) == currentLevel->boardIndex;
    Show(boards[i], chosen);
    if (chosen) board = boards[i];
  }
  for (std::size_t i = 0; i < magTubes.size(); ++i) {
    const bool chosen = static_cast<int>(i) == currentLevel->magTubeIndex;
    Show(magTubes[i], chosen);
    if (chosen) magTube = magTubes[i];
  }
  if (!board) Log::Error("LoadLevel: the level names no board of the scene");
  if (!magTube) Log::Error("LoadLevel: the level names no magnet tube of the scene");
}

void GameManager::ShowSurface() {
  if (!Surface) return;
  Surface->SetActive(currentLevel->enableSurface);
  // A level without a surface material leaves the one set by an earlier level.
  if (!currentLevel->enableSurface || !currentLevel->surfaceMaterial) return;
  if (auto* mesh = Surface->GetComponentInChildren<MeshRenderer>(true)) {
    mesh->SetSharedMaterial(currentLevel->surfaceMaterial);
  }
}

// Gives the tube the first final color or skin, matching the marked button, and moves it to the
// board's start. If the lists are empty it keeps its former look.
void GameManager::PlaceTube() {
  if (!magTube) return;
  if (skinMode == SkinMode::Skin) {
    const int entry = finalSkinIdsInLevel.empty() ? -1 : finalSkinIdsInLevel[0];
    const SkinPack* pack = HasIndex(skinPacks, currentSkinPackIndex)
                               ? &skinPacks[static_cast<std::size_t>(currentSkinPackIndex)]
                               : nullptr;
    if (pack && HasIndex(pack->skinsInPack, entry)) {
      magTube->SetMagTubeSkin(pack->skinsInPack[static_cast<std::size_t>(entry)]);
    }
  } else if (!finalColorsInLevel.empty()) {
    magTube->SetMagTubeColor(finalColorsInLevel[0]);
  }
  magTube->downScaleThreshold = currentLevel->downScaleThreshold;
  if (board && board->magTubeStartPosition) {
    Transform& tube = magTube->GetTransform();
    const Vec3 start = board->magTubeStartPosition->GetPosition();
    // Only x and z come from the board: a start of (3, 1, -2) and a tube at height 5 give (3, 5,
    // -2).
    tube.SetPosition({start.x, tube.GetPosition().y, start.z});
  }
  magTube->GetGameObject().SetActive(false);
}

}  // namespace mb
