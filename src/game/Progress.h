#pragma once
// The player's progress as kept in the preference store: every key the game reads or
// writes, its default, and small typed accessors. Values are read when needed and written
// the moment they change, one key at a time; no key is ever deleted.

#include <string>

#include "engine/prefs/PrefStore.h"

namespace mb {

namespace prefkeys {
// Integer keys; a missing key reads as the default beside it.
inline constexpr const char* kCurrentLevel = "CurrentLevel";              // 0
inline constexpr const char* kGameIterationCount = "GameIterationCount";  // 0
inline constexpr const char* kEarnedCoins = "EarnedCoins";                // 0
inline constexpr const char* kRandomPurchaseCount = "RandomPurchaseCount";  // 0
inline constexpr const char* kPlayBonusLevel = "PlayBonusLevel";          // 0
inline constexpr const char* kCurrentBonusLevel = "CurrentBonusLevel";    // 0
inline constexpr const char* kSkinMode = "SkinMode";                      // 0
inline constexpr const char* kCurrentSkinID = "CurrentSkinID";            // 0
inline constexpr const char* kWinTextIndex = "WinTextIndex";              // 0
inline constexpr const char* kGiftRevealProgress = "GiftRevealProgress";  // 0
inline constexpr const char* kCoinRvCount = "CoinRvCount";                // 0
inline constexpr const char* kGiftRvSkinAcquiredCount = "GiftRvSkinAcquiredCount";  // 0
inline constexpr const char* kEnableHaptic = "EnableHaptic";  // 0 on read; 1 written at creation
// Integer keys followed by a skin id in decimal ("SkinAcquired_7"); default 0.
inline constexpr const char* kSkinAcquiredPrefix = "SkinAcquired_";
inline constexpr const char* kSkinPrevSelectedPrefix = "SkinPrevSelected_";
// String key: present once the tutorial guide is finished; only its presence is tested.
inline constexpr const char* kNewUser = "NewUser";
inline constexpr const char* kNewUserValue = "true";
}  // namespace prefkeys

std::string SkinAcquiredKey(int skinId);
std::string SkinPrevSelectedKey(int skinId);

/// Level index + passes × level count + 1, saturated at the int range.
int UserFacingLevelNumber(int levelIndex, int iterationCount, int levelCount);
/// start + purchases × increment, saturated at the int range.
int RandomUnlockPrice(int start, int increment, int purchaseCount);

class Progress {
 public:
  explicit Progress(PrefStore& store) : store_(store) {}

  int GetCurrentLevel() const;
  void SetCurrentLevel(int index);
  /// The stored level index when it names one of `levelCount` levels; otherwise 0, with a
  /// warning in the log (a forced level id or a shortened list can leave it beyond the end).
  int GetLevelIndex(int levelCount) const;

  int GetGameIterationCount() const;
  void SetGameIterationCount(int count);

  int GetEarnedCoins() const;
  /// Stored balance + count (not the in-memory copy), saturated; returns the new balance.
  int AddCoins(int count);
  /// Stored balance − count, saturated; not clamped at 0. Returns the new balance.
  int DeductCoins(int count);

  int GetRandomPurchaseCount() const;
  int IncrementRandomPurchaseCount();

  bool GetPlayBonusLevel() const;
  void SetPlayBonusLevel(bool play);
  int GetCurrentBonusLevel() const;
  void SetCurrentBonusLevel(int index);
  /// The bonus-level queue: takes the stored index (0 when it is not a valid index of
  /// `bonusLevelCount` levels, and then stores 0), stores the index + 1 and returns it.
  int TakeBonusLevelIndex(int bonusLevelCount);

  bool GetSkinMode() const;
  void SetSkinMode(bool skin);
  int GetCurrentSkinID() const;
  void SetCurrentSkinID(int skinId);

  int GetWinTextIndex() const;
  /// The win-text cycle: the stored index, or 0 when it is not below `winTextCount`; stores
  /// the used index + 1 and returns the used index.
  int TakeWinTextIndex(int winTextCount);

  int GetGiftRevealProgress() const;
  void SetGiftRevealProgress(int percent);

  int GetCoinRvCount() const;
  int IncrementCoinRvCount();
  int GetGiftRvSkinAcquiredCount() const;
  int IncrementGiftRvSkinAcquiredCount();

  bool HasEnableHaptic() const;
  bool GetEnableHaptic() const;
  void SetEnableHaptic(bool on);

  bool IsSkinAcquired(int skinId) const;
  void SetSkinAcquired(int skinId);
  bool WasSkinPrevSelected(int skinId) const;
  void SetSkinPrevSelected(int skinId);

  bool HasNewUser() const;
  void SetNewUser();

  /// Completion of a standard level: the next index, or index 0 and one more pass after the
  /// last level. Writes "CurrentLevel" (and "GameIterationCount" on a new pass).
  struct Position {
    int levelIndex = 0;
    int iterationCount = 0;
  };
  Position AdvanceAfterCompletion(int levelCount, int completeGameIterationCount);
  /// The rewarded level skip: the next index, or 0 after the last; the pass is unchanged.
  int AdvanceBySkip(int levelCount);

 private:
  int Increment(const char* key);
  PrefStore& store_;
};

}  // namespace mb
