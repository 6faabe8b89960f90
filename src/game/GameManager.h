#pragma once
// The hub of the game: settings, level templates, boards and tubes, colors and skins, and
// the live groups of beads. Its behaviour is split by subsystem over several files; this
// header is the one place every subsystem includes to see it.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "src/game/GameManagerSettings.h"
#include "src/game/GameRecords.h"
#include "src/game/GameTypes.h"
#include "src/game/LevelController.h"
#include "src/services/GameTJ.h"
#include "src/services/MyAD.h"
#include "src/services/Services.h"

namespace mb {

class BallController;
class BoardController;
class MagTubeController;
class Camera;
class GameObject;
class Image;
class PlayerOptionsFile;
class PrefStore;
class RectTransform;
class SkinSelectButtonController;
class Text;
class Transform;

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

  // --- start-up and level loading (src/game/GameManagerStartup.cpp, GameManagerLoadLevel.cpp,
  //     GameManagerTap.cpp) ---
  GameManager() = default;
  /// The game as the scene makes it: its services and the player's preference store, both
  /// of which must outlive the scene. Without a store the game keeps progress in memory.
  GameManager(const Services& outside, PrefStore& store);
  /// Takes its handlers back from the remote-settings service.
  ~GameManager() override;

  PrefStore* prefs = nullptr;           ///< the player's progress; see Prefs()
  int currentLevelIndex = 0;            ///< index into levels of the standard level played
  int completeGameIterationCount = 0;   ///< complete passes through levels
  bool playingBonusLevel = false;
  bool isBonusLevel = false;            ///< cleared by every load, set by the bonus branch
  int bonusLevelSkinID = 0;             ///< pack of the current bonus level; 0 when none
  int EarnedCoins = 0;                  ///< the balance, re-read at every load
  int RandomPurchaseCount = 0;          ///< random unlocks bought, re-read at every load
  bool userTapped = false;              ///< the player has tapped to start this level
  bool swirlForcesEnabled = false;
  GameObject* beaconPrefab = nullptr;   ///< cloned numberOfBeadsToShine times at start-up
  std::vector<GameObject*> beacons;     ///< the pool; each carries a BeaconController
  Transform* utilTransform = nullptr;   ///< reused to aim the swirl's forces
  float originalNextBtnPosY = 0;        ///< screen height of GetTheGiftButton at start-up
  float originalNoThanksPosY = 0;       ///< screen height of LoseTheGiftText at start-up

  // Scene references of start-up, loading and completion; null ones are skipped.
  Camera* mainCamera = nullptr;
  GameObject* SplashScreenPanel = nullptr;  ///< carries an Image faded with the splash
  Image* SplashScreenImage = nullptr;
  Image* TapToStartImage = nullptr;
  Text* LevelText = nullptr;
  GameObject* StarBarContainer = nullptr;
  Text* HudCoinCountText = nullptr;
  GameObject* SkipButton = nullptr;
  GameObject* SettingsButton = nullptr;
  GameObject* openSkinsUIButton = nullptr;
  GameObject* skinButtonsContainer = nullptr;
  Text* skinsUnlockRandomButtonCoinCountText = nullptr;
  Text* skinsUiWatchRVButtonCoinCountText = nullptr;
  RectTransform* BonusLevelOfferPanel = nullptr;
  RectTransform* BonusLevelOfferPanelStartPosition = nullptr;  ///< off-screen
  RectTransform* BonusLevelOfferPanelEndPosition = nullptr;    ///< off-screen, where it leaves to
  GameObject* GameCompletePanel = nullptr;  ///< carries an Image; child "AdYuansInGameCompletePanel"
  GameObject* GoToNextButton = nullptr;
  Text* WinText = nullptr;
  Text* WinCoinCount = nullptr;
  GameObject* BonusLevel10xButton = nullptr;
  Text* BonusLevel10xButtonCoinCount = nullptr;
  Text* SkipBonusLevelRewardText = nullptr;
  Image* Sunrays = nullptr;
  Image* GiftBackground = nullptr;
  Image* GiftFill = nullptr;
  GameObject* GiftSkinImageContainer = nullptr;
  Image* GetTheGiftButton = nullptr;
  Text* LoseTheGiftText = nullptr;
  GameObject* G_GengDuoJingCai = nullptr;   ///< more games, oppo channel only
  GameObject* btn_feedBack = nullptr;       ///< feedback, vivo channel only
  GameObject* PrivacyPolicyButton = nullptr;  ///< active exactly while the settings menu is open
  GameObject* EnableVibrateButton = nullptr;
  GameObject* DisableVibrateButton = nullptr;
  GameObject* EnableSymbolsButton = nullptr;   ///< the color-blind symbols switch, shown while off
  GameObject* DisableSymbolsButton = nullptr;  ///< the same, shown while on
  GameObject* promotionItem = nullptr;      ///< the host's cross-promotion item, when placed
  Text* debugText = nullptr;                ///< on-screen debug log

  /// The store given at construction, or a store in memory.
  PrefStore& Prefs();
  void PrepareGame();
  void HideSplashScreen();
  void ShowSplashScreen();
  void InitABTests();
  void LoadLevel();
  int GetUserFacingLevelNumber() const;
  bool screenIsTabletAspect() const;
  BallColor GetLevelColorWithIterationOffset(BallColor ballColor) const;
  void InitFinalColorsInLevel();
  void InitFinalSkinsInLevel();
  void TapToStartButton(GameObject* go);
  void FirstTap();
  void OnClickStartButton();
  void PromotionItemVisibleState(bool isVisible);
  void OnHideGame(bool isGameShown);

  // --- ads (src/services) ---
  // GameManagerAds.cpp: the completion panel's native ad, remote ad settings, debug log.
  void AdYuansState(bool isTrue);
  /// Reset and load the level; it opens no ad (no interstitial runs on a timer or count).
  void ShowInterstitialAd();
  /// Normal speed again, then Reset and load the level.
  void InterstitialAdComplete();
  void OnPublisherSettingsLoaded(const RemoteSettings& settings);
  void OnPublisherSettingsError(RemoteSettingsError errCode);
  void WriteToDebugText(const std::string& message);
  GameTJ gameTJ;  ///< analytics points of levels and videos
  MyAD myAD;      ///< video readiness

  // --- settings menu and haptics (src/ui/GameManagerSettingsMenu.cpp) ---
  /// Opens or closes the menu; it is open exactly while PrivacyPolicyButton is active.
  void ShowSettingMenu(bool visible);
  void ToggleSettingMenu();
  void SettingsButtonTapped();
  void SetVibrateActive(bool enableVibrate);
  void OnEnableVibrateButtonPressed();
  void OnDisableVibrateButtonPressed();
  void PrivacyPolicyButtonTapped();
  /// Color-blind symbols on or off, kept in the player's options file.
  void SetColorBlindSymbols(bool on);
  /// Read by every ColorSymbolController, which sleeps while it is off: change it through
  /// SetColorBlindSymbols, which wakes them.
  bool colorBlindSymbols = false;
  PlayerOptionsFile* playerOptions = nullptr;  ///< the profile's options; null: in memory
  /// The one way to a haptic effect: nothing plays while the haptics switch is off.
  void PlayHaptic(HapticPattern pattern);

  // --- skins panel (src/skins/GameManagerSkinsPanel.cpp, GameManagerSkinDevAccess.cpp) ---
  std::vector<SkinSelectButtonController*> skinSelectButtons;  ///< button i shows pack i
  GameObject* skinsUiPanel = nullptr;
  Image* HudAlertImage = nullptr;          ///< main-screen badge: something new in the panel
  GameObject* skinsUiUnlockRandomButton = nullptr;  ///< carries a ButtonPulseController
  std::vector<Image*> skinsUiUnlockRandomButtonImages;  ///< dimmed while no unlock is possible
  GameObject* skinsUiWatchRVButton = nullptr;       ///< shown while its video is ready
  std::vector<Image*> skinsUiWatchRVButtonImages;
  bool skinUiInputDisabled = false;        ///< pack buttons ignore presses; a scene value
  /// Binds button i to pack i; buttons beyond the packs stay unbound and hidden.
  void InitSkinsUI();
  /// Every pack button, the video and unlock buttons and the main-screen badge.
  void RefreshSkinsUI(bool updateUI);
  /// Makes the pack the selected skin; closing the panel reloads the level with it.
  void OnSkinSelected(int SkinID);
  void OnSkinAcquired(int SkinID);
  void OnOpenSkinsUiPanel();
  /// Refused while a random unlock runs; reloads the level after a selection or purchase.
  void OnCloseSkinsUiPanel();
  /// Skin ids from 1 upward, in order, of the buttons in state Unaquired.
  std::vector<int> GetListOfUnacquiredSkinIDs();
  int GetRandomUnacquiredSkinID();
  /// Skin ids from 1 upward of the buttons in state Aquired or Unaquired.
  std::vector<int> GetListOfRandomlySelectableSkinIDs();
  int GetAnyRandomNonDefaultSkinID();
  /// The stored "CurrentSkinID" as the panel shows it: 0 when it names no pack.
  int GetPanelSkinID();
  /// Whether pack `skinId` (not the standard colors) has an object for every skin id of
  /// `level`.
  bool SkinPackPlaysLevel(int skinId, const LevelController& level) const;
  /// The hidden unlock-all gesture: holds on the elements numbered 1, 2, then 1 again.
  void OnSkinDevAccessTouchStart(int uiItemNumber);
  void OnSkinDevAccessTouchStop(int uiItemNumber);

  // --- random unlock and coin video (src/skins/GameManagerRandomUnlock.cpp) ---
  /// Runs the roulette over the packs still to be won and charges the price at its end.
  void OnSelectRandomSkinSelected();
  void SetRandomSelectedSkinButton(int index);
  void DoFinalRandomSelectedSkinButton(int index);
  void CompleteRandomSelectionProcess();
  void DeductCoinsForPurchase(int purchaseAmount);
  void OnWatchRVForCoinsSelected();
  void Get_200_CoinsCallBack(bool isTrue);
  bool IsRandomSkinSelectionInProgress() const { return randomSkinSelectionInProgress; }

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
  bool UIOpen = false;          ///< a panel covers the game: the tube ignores the pointer
  // Scene references used by board play; any may be null in a small test scene.
  Text* TapToStartText = nullptr;
  Image* progressFillImage = nullptr;
  GameObject* ProgressContainer = nullptr;
  GameObject* WinCelebration = nullptr;
  GameObject* Surface = nullptr;
  Services services;            ///< outside services; null pointers are skipped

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
  /// The board's return points, read where they are at each return (they turn with it).
  std::vector<Transform*> ballDropPoints;
  int totalBallsHome = 0;
  int startingProgressRange = 0;
  int CalculatedNumberOfBallsHome() const;
  void UpdateBallTotals();
  /// Every bead is home: the level's completion is on its way (the second before its panel) or done.
  bool LevelWon() const;
  void MoveEscapedBallBackToBoard(BallController* ball);
  void BallMoveBackToBoardComplete(BallController* ball);
  /// Level completion (src/game/GameManagerComplete.cpp).
  void GameComplete();
  // --- completion effects (src/board/GameManagerBeacons.cpp, GameManagerSwirl.cpp) ---
  /// Marks the last beads out of their compartments, when the shine is on, the level big
  /// and the board still.
  void ShowBeacons();
  void HideBeacons();
  /// With its switch on: zero gravity, and every bead leaves the board to circle the axis.
  void StartSwirlForces();
  /// One physics step of the swirl: each bead pulled in and up, and around.
  void ApplySwirlForces();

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

  // --- completion (src/game/GameManagerComplete*.cpp) ---
  int currentWinTextIndex = 0;        ///< index into WinTexts of the text shown
  int winnings = 0;                   ///< coins won by the level just completed
  int currentGiftRevealProgress = 0;  ///< percent: the meter before its animation, then after
  /// True when the first pass is played and insertBonusLevelsAt lists `levelNumber`.
  bool InsertBonusLevelAtLevel(int levelNumber) const;
  /// The ten-times reward and the no-thanks text, or with `disableRV` only the next button.
  void ShowNextLevelControls(bool disableRV);
  void GoToNextLevel();
  /// Clears the board for the next load: beads destroyed, groups and counts emptied.
  void Reset();

  // --- rewards (src/rewards) ---
  Text* skinsUiCoinCountText = nullptr;  ///< the balance in the skins panel
  Text* GiftPercentageText = nullptr;    ///< the meter's percentage, or the lost-gift text
  Image* GiftSkinImage = nullptr;        ///< the won pack's picture
  GameObject* BigStar = nullptr;         ///< gold-star animation; no operation plays it
  std::vector<GameObject*> GoldStars;
  /// Kind of the rewarded video being paid out: "bonus", "skip", "coins" or "gift".
  std::string rewardedVideoType = "bonus";
  /// Gift videos pressed, answered or given up by the lose option so far: a gift video's
  /// answer counts only while its choice is the open one.
  int giftChoiceCount = 0;
  int GetLevelWinCoinCount() const;
  /// Stored balance + `wonCount` (saturated), stored and shown.
  void AddCoinWinnings(int wonCount);
  /// The meter of the completion panel from the stored value up by a random gain.
  void StartGiftProgress();
  void UpdateGiftProgress(float val);
  void CompleteGiftProgress();
  /// `obj` active exactly when the placement has a video ready (which counts as shown).
  void JudgeBtnState(const std::string& adName, GameObject* obj);
  void OnGetTheGiftButtonPressed();
  void GetTheGiftCallBack(bool isTrue);
  void OnLoseTheGiftButtonPressed();
  /// The one payout of every rewarded video, by rewardedVideoType.
  void RewardVideoFinalResponseEvent(bool rewardGiven);
  void CheckAppRater();
  void GiftPos();
  void ResetPos();
  void SpinAndScaleGoldStars(float spinDuration, float delay, bool hideBigStar);

  // --- bonus levels (src/rewards) ---
  // GameManagerBonusOffer.cpp, GameManagerBonusReward.cpp, GameManagerLevelSkip.cpp.
  /// Slides the bonus-level offer in (scheduled by completion).
  void ShowBonusLevelOffer();
  /// Accepts the offer: opens "level_win" on every press; the first press within 3 s moves
  /// the panel away and loads the next bonus level.
  void PlayBonusLevelButton();
  /// The ten-times button: its video, "gold_qtvk" on a bonus level, else "double_qtvk".
  void ShowRewardAdForBonusLevel();
  void CallBackAdForBonusLevel(bool isTrue);
  /// Pays nine times the level's coins more and loads the next level, or just goes on.
  void RewardVideoForBonusLevelComplete(bool isCompleted);
  /// The no-thanks text under the ten-times button.
  void SkipBonusLevelButton();
  /// The skip button: its video passes over the level being played.
  void ShowRewardAdForLevelSkip();
  void CallBack_LevelSkip(bool isTrue);
  void RewardVideoForLevelSkipComplete(bool isCompleted);
  /// The bonus offer has left its start position below the screen (it is in, or on its way).
  bool BonusOfferHasCome() const;
  /// Shows the skip button when its video has become ready (or hides it).
  void RewardVideoLoaded(bool isLoaded);
  bool playBonusLevelButtonPressed = false;  ///< the offer was accepted less than 3 s ago

  // --- UI helpers (src/ui) ---
  /// Undims (white, opaque) or dims (white, alpha 0.6) a button's images; null entries skipped.
  static void EnableButtonState(const std::vector<Image*>& images, bool enabled);

 protected:
  // Start-up (src/game/GameManagerStartup.cpp).
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// The swirl's forces while it runs (src/board/GameManagerSwirl.cpp).
  void FixedUpdate() override;

 private:
  // Start-up and level loading.
  void RegisterRemoteSettingsHandlers();
  void UnregisterRemoteSettingsHandlers();
  void MakeBeacons();
  void ChooseTestLevel();
  void ChooseBonusLevel();
  void ChooseStandardLevel();
  void ChooseBonusSkin();
  void ResetLevelScreen();
  void CopyLevelValues();
  void ColorButtonLayouts();
  void ColorButtonLayout(const UIButtonConfig& layout);
  void ActivateBoardAndTube();
  void ShowSurface();
  void PlaceTube();
  LevelController* CloneLevel(const LevelController* levelTemplate);
  /// Makes the level being left inactive and frees the clone left at the load before.
  void RetireLevelClone();
  LevelController* levelClone = nullptr;         ///< the clone CloneLevel made last
  LevelController* retiredLevelClone = nullptr;  ///< the clone left at the last load
  // Skins panel and random unlock.
  bool preventSkinsUiFromClosing = false;
  bool triggerLevelReloadOnSkinsUiClose = false;
  int skinDevAccessTouchCount = 0;
  float skinDevAccessTouchStartTime = 0;  ///< level time the current hold began; 0 = none
  std::vector<SkinSelectButtonController*> randomCandidates;
  bool randomSkinSelectionInProgress = false;
  Sequence randomSelection_;  ///< the running roulette
  std::shared_ptr<PrefStore> ownPrefs_;
  int settingsLoadedHandler_ = 0;
  int settingsErrorHandler_ = 0;
  void OnButtonTapped(int entry);
};

}  // namespace mb
