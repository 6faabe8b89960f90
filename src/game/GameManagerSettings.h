#pragma once
// The tunable settings of GameManager with their values at construction. Fields marked
// "content" have no built-in value worth keeping: the game's content (tuning.json) sets them.
// Kept as a plain struct so content can be loaded and checked without a scene.

#include <string>
#include <vector>

#include "engine/core/Material.h"

namespace mb {

struct GameManagerSettings {
  bool enableTestLevel = false;  ///< content: play the test level instead of the sequence
  int ForceToLevelID = 0;        ///< content: above 0, stored as the level index at every load
  bool hideTextForAds = false;   ///< content: compartments hide their percentage texts
  int numBalls = 100;            ///< bead count of the current level (taken from the level)
  float ballScale = 2.0f;        ///< bead scale of the current level (taken from the level)
  float timeAfterCreateToPreventSurfaceCollision = 0.5f;  ///< seconds
  float defaultGravity = -100.0f;  ///< world gravity (0, this, 0) at every load
  MaterialRef BaseSkinsMesh;       ///< content: compartments and tube in skin levels
  int numberOfBeadsToShine = 3;    ///< beacons made at start-up
  int minimumTotalBallCountToEnableBeadShine = 80;
  float swirlHeight = 4.0f;
  float pushToCenterForce = 10.0f;
  float circularForce = 10.0f;
  float swirlLift = 0.5f;
  float swirlDrag = 0.0f;          ///< content: bead drag during the swirl, per second
  // Feature switches; content values, then forced while the game is prepared.
  bool enableLastBeadShine = false;
  bool enableSwirlOnComplete = false;
  bool enableTransparentDividers = false;
  /// content: designer switches that turn the beacons and the completion swirl on after
  /// the game is prepared, so both can be seen and played; off in the bundled content.
  bool designerLastBeadShine = false;
  bool designerSwirlOnComplete = false;
  MaterialRef transparentDividerMaterial;  ///< content
  std::vector<std::string> WinTexts;       ///< content: shown in turn at completion
  std::vector<int> RateOnCompletionOfTheseLevels;  ///< content: user-facing level numbers
  int minGiftRevealPerLevelProgress = 0;   ///< content: percent, included
  int maxGiftRevealPerLevelProgress = 0;   ///< content: percent, excluded
  int BaseLevelRewardCoinCount = 20;
  int BonusLevelRewardCoinCount = 25;
  std::vector<int> LevelRewardVariation;   ///< content: coins added, chosen by level number
  int showBonusLevelEveryNLevels = 10;
  std::vector<int> insertBonusLevelsAt;    ///< content: extra bonus offers, first pass only
  int StartingRandomPurchaseAmount = 300;  ///< coins
  int RandomPurchaseIncrementAmount = 50;  ///< coins per random unlock bought
  int nextRandomUnlockAmount = 300;        ///< coins
  int WatchRVRewardAmount = 200;           ///< coins
  float SplashScreenFadeDuration = 0.25f;  ///< seconds
  float BonusButtonEaseDuration = 0.75f;   ///< seconds
  /// Penner curve name of the next-level controls' slide; the tween module maps it.
  std::string BonusButtonEaseIn = "InOutQuint";
  float adFrequency = 30.0f;               ///< seconds; reported in the debug log only
  int preventInterstitialsBeforeLevel = 1; ///< reported in the debug log only
  bool enableHaptic = true;
  float skinDevAccessTouchDuration = 5.0f; ///< seconds
  bool EnableDebugText = false;            ///< content: on-screen debug log
  /// content: application key of the remote-settings service, 8 lowercase hex digits.
  std::string remoteSettingsAppKey;
};

}  // namespace mb
