/*
 * Reads and writes the player's progress in store_, under the keys of prefkeys. Getters ask the
 * store at each call, so they see the latest write, and a missing number counts as 0. Flags are
 * stored as 1 or 0, and a value other than 1 reads as false. Stored indices are checked against
 * the current count when they are used, because the content may have changed since they were
 * written.
 */
#include "src/game/Progress.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace mb {
namespace {

// Callers compute in 64 bits and narrow here, so a balance past 2147483647 stays at that limit
// instead of turning negative.
int Saturate(std::int64_t value) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  if (value > kMax) return static_cast<int>(kMax);
  if (value < kMin) return static_cast<int>(kMin);
  return static_cast<int>(value);
}

bool IsIndexOf(int index, int count) { return index >= 0 && index < count; }

}  // namespace

std::string SkinAcquiredKey(int skinId) {
  return prefkeys::kSkinAcquiredPrefix + std::to_string(skinId);
}

std::string SkinPrevSelectedKey(int skinId) {
  return prefkeys::kSkinPrevSelectedPrefix + std::to_string(skinId);
}

// Counts on across passes: index 4 in pass 2 of 50 levels is 4 + 2 * 50 + 1 = 105.
int UserFacingLevelNumber(int levelIndex, int iterationCount, int levelCount) {
  return Saturate(std::int64_t{levelIndex} + std::int64_t{iterationCount} * levelCount + 1);
}

// The first purchase costs `start`: with 300 and an increment of 100, the price after three
// purchases is 600.
int RandomUnlockPrice(int start, int increment, int purchaseCount) {
  return Saturate(std::int64_t{start} + std::int64_t{purchaseCount} * increment);
}

int Progress::GetCurrentLevel() const { return store_.GetInt(prefkeys::kCurrentLevel, 0); }
void Progress::SetCurrentLevel(int index) { store_.SetInt(prefkeys::kCurrentLevel, index); }

// An index out of range is replaced only in the result; the stored value stays until a level is
// next set. With a count of 0 the result is still 0, so callers need at least one level.
int Progress::GetLevelIndex(int levelCount) const {
  const int stored = GetCurrentLevel();
  if (IsIndexOf(stored, levelCount)) return stored;
  Log::Warning("CurrentLevel " + std::to_string(stored) + " is not one of the " +
               std::to_string(levelCount) + " levels; playing level index 0");
  return 0;
}

int Progress::GetGameIterationCount() const {
  return store_.GetInt(prefkeys::kGameIterationCount, 0);
}
void Progress::SetGameIterationCount(int count) {
  store_.SetInt(prefkeys::kGameIterationCount, count);
}

int Progress::GetEarnedCoins() const { return store_.GetInt(prefkeys::kEarnedCoins, 0); }

int Progress::AddCoins(int count) {
  const int balance = Saturate(std::int64_t{GetEarnedCoins()} + count);
  store_.SetInt(prefkeys::kEarnedCoins, balance);
  return balance;
}

// There is no floor at zero: taking 300 from 200 stores -100. A caller that must not overdraw has
// to compare with GetEarnedCoins first.
int Progress::DeductCoins(int count) {
  const int balance = Saturate(std::int64_t{GetEarnedCoins()} - count);
  store_.SetInt(prefkeys::kEarnedCoins, balance);
  return balance;
}

int Progress::GetRandomPurchaseCount() const {
  return store_.GetInt(prefkeys::kRandomPurchaseCount, 0);
}
int Progress::IncrementRandomPurchaseCount() { return Increment(prefkeys::kRandomPurchaseCount); }

bool Progress::GetPlayBonusLevel() const { return store_.GetInt(prefkeys::kPlayBonusLevel, 0) == 1; }
void Progress::SetPlayBonusLevel(bool play) {
  store_.SetInt(prefkeys::kPlayBonusLevel, play ? 1 : 0);
}
int Progress::GetCurrentBonusLevel() const {
  return store_.GetInt(prefkeys::kCurrentBonusLevel, 0);
}
void Progress::SetCurrentBonusLevel(int index) {
  store_.SetInt(prefkeys::kCurrentBonusLevel, index);
}

// Hands out the current index and stores the next one. The stored value may equal the count: with
// 3 levels, handing out 2 stores 3, and the next call finds 3 out of range and starts again at 0.
int Progress::TakeBonusLevelIndex(int bonusLevelCount) {
  int index = GetCurrentBonusLevel();
  if (!IsIndexOf(index, bonusLevelCount)) {
    index = 0;
    SetCurrentBonusLevel(0);
  }
  SetCurrentBonusLevel(index + 1);
  return index;
}

bool Progress::GetSkinMode() const { return store_.GetInt(prefkeys::kSkinMode, 0) == 1; }
void Progress::SetSkinMode(bool skin) { store_.SetInt(prefkeys::kSkinMode, skin ? 1 : 0); }
int Progress::GetCurrentSkinID() const { return store_.GetInt(prefkeys::kCurrentSkinID, 0); }
void Progress::SetCurrentSkinID(int skinId) { store_.SetInt(prefkeys::kCurrentSkinID, skinId); }

int Progress::GetWinTextIndex() const { return store_.GetInt(prefkeys::kWinTextIndex, 0); }

// Wraps like TakeBonusLevelIndex, on the next call, so GetWinTextIndex can return a value equal to
// the count.
int Progress::TakeWinTextIndex(int winTextCount) {
  int index = GetWinTextIndex();
  if (!IsIndexOf(index, winTextCount)) index = 0;
  store_.SetInt(prefkeys::kWinTextIndex, index + 1);
  return index;
}

int Progress::GetGiftRevealProgress() const {
  return store_.GetInt(prefkeys::kGiftRevealProgress, 0);
}
void Progress::SetGiftRevealProgress(int percent) {
  store_.SetInt(prefkeys::kGiftRevealProgress, percent);
}

int Progress::GetCoinRvCount() const { return store_.GetInt(prefkeys::kCoinRvCount, 0); }
int Progress::IncrementCoinRvCount() { return Increment(prefkeys::kCoinRvCount); }
int Progress::GetGiftRvSkinAcquiredCount() const {
  return store_.GetInt(prefkeys::kGiftRvSkinAcquiredCount, 0);
}
int Progress::IncrementGiftRvSkinAcquiredCount() {
  return Increment(prefkeys::kGiftRvSkinAcquiredCount);
}

// GetEnableHaptic gives false both for "off" and for "never set"; this tells the two apart.
bool Progress::HasEnableHaptic() const { return store_.HasKey(prefkeys::kEnableHaptic); }
bool Progress::GetEnableHaptic() const { return store_.GetInt(prefkeys::kEnableHaptic, 0) == 1; }
void Progress::SetEnableHaptic(bool on) { store_.SetInt(prefkeys::kEnableHaptic, on ? 1 : 0); }

bool Progress::IsSkinAcquired(int skinId) const {
  return store_.GetInt(SkinAcquiredKey(skinId), 0) == 1;
}
void Progress::SetSkinAcquired(int skinId) { store_.SetInt(SkinAcquiredKey(skinId), 1); }
bool Progress::WasSkinPrevSelected(int skinId) const {
  return store_.GetInt(SkinPrevSelectedKey(skinId), 0) == 1;
}
void Progress::SetSkinPrevSelected(int skinId) { store_.SetInt(SkinPrevSelectedKey(skinId), 1); }

// Only the key's presence counts here, not the value stored under it.
bool Progress::HasNewUser() const { return store_.HasKey(prefkeys::kNewUser); }
void Progress::SetNewUser() { store_.SetString(prefkeys::kNewUser, prefkeys::kNewUserValue); }

// With 50 levels, index 48 moves to 49 in the same pass, and 49 goes back to 0 and raises the pass
// by one. The pass comes from the argument, not from the store, and is written only on that wrap.
Progress::Position Progress::AdvanceAfterCompletion(int levelCount,
                                                    int completeGameIterationCount) {
  const int current = GetLevelIndex(levelCount);
  if (current < levelCount - 1) {
    SetCurrentLevel(current + 1);
    return {current + 1, completeGameIterationCount};
  }
  const int pass = Saturate(std::int64_t{completeGameIterationCount} + 1);
  SetCurrentLevel(0);
  SetGameIterationCount(pass);
  return {0, pass};
}

// Wraps after the last level without touching the pass count, so in pass 0 of 50 levels the number
// shown to the player goes from 50 back to 1.
int Progress::AdvanceBySkip(int levelCount) {
  const int current = GetLevelIndex(levelCount);
  const int next = current < levelCount - 1 ? current + 1 : 0;
  SetCurrentLevel(next);
  return next;
}

// A missing key counts as 0, so the first call returns 1.
int Progress::Increment(const char* key) {
  const int value = Saturate(std::int64_t{store_.GetInt(key, 0)} + 1);
  store_.SetInt(key, value);
  return value;
}

}  // namespace mb
