/*
 * Holds the game manager's settings against their allowed ranges and appends a problem for each
 * rule that fails. CheckTuning runs straight through the settings; its lambda fixes the file and
 * entry, so each test supplies only the text, and CheckLevelPay receives that lambda as a template
 * argument. Two rules reach beyond the settings: ForceToLevelID is held against the level list and
 * enableTestLevel against the test level.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "src/game/ContentCheck.h"

namespace mb {
namespace {

// The Penner curves the tween module offers, by name.
constexpr const char* kEaseNames[] = {
    "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",   "OutQuart",
    "InOutQuart", "InQuint",  "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",
    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc",    "InElastic", "OutElastic",
    "InOutElastic", "InBack", "OutBack",    "InOutBack",    "InBounce",  "OutBounce",
    "InOutBounce"};

// Plain character ranges are used because std::isxdigit would let uppercase digits through as
// well. An empty key fails on its length.
bool IsAppKey(const std::string& key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A level pays its base coins plus the variation of its number; a negative pay would take
// coins from the player for winning.
template <class Problem>
void CheckLevelPay(const GameManagerSettings& s, const Problem& problem) {
  if (s.BaseLevelRewardCoinCount < 0) return;  // told as a negative amount
  for (std::size_t i = 0; i < s.LevelRewardVariation.size(); ++i) {
    // Widened before adding, so that two large int amounts cannot overflow. A base of 50 with a
    // variation of -60 gives -10 and is reported; a variation of -50 gives 0 and passes.
    const long long pay = static_cast<long long>(s.BaseLevelRewardCoinCount) + s.LevelRewardVariation[i];
    if (pay >= 0) continue;
    problem("LevelRewardVariation[" + std::to_string(i) + "] is " + std::to_string(s.LevelRewardVariation[i]) +
            ": with BaseLevelRewardCoinCount " + std::to_string(s.BaseLevelRewardCoinCount) +
            " a level would pay " + std::to_string(pay) + " coins; a level pays 0 or more");
    return;  // one line, not one per entry
  }
}

}  // namespace

void CheckTuning(const GameContent& content, ContentProblems& problems) {
  const char* file = contentfiles::kTuning;
  const GameManagerSettings& s = content.settings;
  const auto problem = [&](const std::string& rule) {
    problems.push_back({file, "GameManager", rule});
  };
  if (s.WinTexts.empty()) problem("WinTexts needs at least one text");
  if (s.LevelRewardVariation.empty()) problem("LevelRewardVariation needs at least one entry");
  // The upper bound is excluded, except that equal bounds make a gain of exactly that value.
  if (!(s.minGiftRevealPerLevelProgress >= 0 &&
        s.minGiftRevealPerLevelProgress <= s.maxGiftRevealPerLevelProgress &&
        s.maxGiftRevealPerLevelProgress <= 101)) {
    problem("the gift range needs 0 <= minGiftRevealPerLevelProgress <= "
            "maxGiftRevealPerLevelProgress <= 101 (the upper bound is excluded unless both are equal)");
  }
  // Each bad entry adds a line of its own, so two numbers below 1 give the same message twice.
  for (int level : s.RateOnCompletionOfTheseLevels) {
    if (level < 1) problem("RateOnCompletionOfTheseLevels holds a level number below 1");
  }
  for (int count : s.insertBonusLevelsAt) {
    if (count < 1) problem("insertBonusLevelsAt holds a level count below 1");
  }
  if (s.showBonusLevelEveryNLevels < 1) problem("showBonusLevelEveryNLevels must be 1 or more");
  if (s.numberOfBeadsToShine < 0) problem("numberOfBeadsToShine must be 0 or more");
  if (s.BaseLevelRewardCoinCount < 0 || s.BonusLevelRewardCoinCount < 0 ||
      s.StartingRandomPurchaseAmount < 0 || s.RandomPurchaseIncrementAmount < 0 ||
      s.WatchRVRewardAmount < 0) {
    problem("coin amounts must be 0 or more");
  }
  CheckLevelPay(s, problem);
  // The negated form also reports a NaN duration, which would slip through a test for "below 0". A
  // duration of 0 passes.
  if (!(s.SplashScreenFadeDuration >= 0 && s.BonusButtonEaseDuration >= 0 &&
        s.timeAfterCreateToPreventSurfaceCollision >= 0 && s.skinDevAccessTouchDuration >= 0)) {
    problem("durations must be 0 or more");
  }
  // The left side is a std::string, so the text is compared and not the pointer. The match is
  // exact, including case: "OutQuad" is found, "outQuad" is not.
  if (std::none_of(std::begin(kEaseNames), std::end(kEaseNames),
                   [&](const char* name) { return s.BonusButtonEaseIn == name; })) {
    problem("BonusButtonEaseIn \"" + s.BonusButtonEaseIn + "\" is not an easing curve");
  }
  if (!IsAppKey(s.remoteSettingsAppKey)) {
    problem("remoteSettingsAppKey must be 8 lowercase hexadecimal digits");
  }
  // The ID is an index from 0, so with ten levels 1 to 9 pass and 10 does not. 0 passes even when
  // the level list is empty, which CheckLevels reports itself.
  if (s.ForceToLevelID < 0 ||
      (s.ForceToLevelID > 0 && static_cast<std::size_t>(s.ForceToLevelID) >= content.levels.size())) {
    problem("ForceToLevelID " + std::to_string(s.ForceToLevelID) + " names no level");
  }
  if (s.enableTestLevel && !content.testLevel) {
    problem("enableTestLevel is set but levels.json has no testLevel");
  }
}

}  // namespace mb
