/*
 * Pins down the plain data the game rests on: the values a newly constructed GameManager holds,
 * its lookups by skin object and ball shape, and the numbers and names of the content enums. Each
 * GameManager test builds its own object and fills just the lists it needs, without loading
 * content. The lookups share one rule: a key with no entry gives a null pointer.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"

namespace mb {
namespace {

// The object is const and nothing is loaded into it, so these are purely its construction values;
// the lists start empty.
TEST(GameManagerDataTest, ConstructionValuesOfTheSettings) {
  const GameManager gm;
  EXPECT_EQ(gm.numBalls, 100);
  EXPECT_FLOAT_EQ(gm.defaultGravity, -100.0f);
  EXPECT_EQ(gm.numberOfBeadsToShine, 3);
  EXPECT_EQ(gm.minimumTotalBallCountToEnableBeadShine, 80);
  EXPECT_EQ(gm.BaseLevelRewardCoinCount, 20);
  EXPECT_EQ(gm.BonusLevelRewardCoinCount, 25);
  EXPECT_EQ(gm.showBonusLevelEveryNLevels, 10);
  EXPECT_EQ(gm.StartingRandomPurchaseAmount, 300);
  EXPECT_EQ(gm.RandomPurchaseIncrementAmount, 50);
  EXPECT_EQ(gm.nextRandomUnlockAmount, 300);
  EXPECT_EQ(gm.WatchRVRewardAmount, 200);
  EXPECT_FLOAT_EQ(gm.SplashScreenFadeDuration, 0.25f);
  EXPECT_FLOAT_EQ(gm.BonusButtonEaseDuration, 0.75f);
  EXPECT_EQ(gm.BonusButtonEaseIn, "InOutQuint");
  EXPECT_FLOAT_EQ(gm.adFrequency, 30.0f);
  EXPECT_EQ(gm.preventInterstitialsBeforeLevel, 1);
  EXPECT_TRUE(gm.enableHaptic);
  EXPECT_FLOAT_EQ(gm.skinDevAccessTouchDuration, 5.0f);
  EXPECT_TRUE(gm.ballColorLists.empty());
  EXPECT_TRUE(gm.skinObjectLists.empty());
}

// Apple appears twice on purpose. The search has to stop at the first record, with icon "a", and
// never reach the one with "b".
TEST(GameManagerDataTest, SkinObjectDataIsTheFirstMatchingRecord) {
  GameManager gm;
  gm.skinObjects = {{SkinObject::Apple, nullptr, Color::White(), Color{1, 0, 0, 1}, "a"},
                    {SkinObject::Gem1, nullptr, Color::White(), Color::White(), "g"},
                    {SkinObject::Apple, nullptr, Color::White(), Color{0, 1, 0, 1}, "b"}};
  const SkinObjectData* apple = gm.GetSkinObjectData(SkinObject::Apple);
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(apple->SkinObjectIcon, "a");
  EXPECT_EQ(gm.GetSkinObjectData(SkinObject::Gem1)->SkinObjectIcon, "g");
  EXPECT_EQ(gm.GetSkinObjectData(SkinObject::Fish4), nullptr);
  EXPECT_EQ(gm.GetSkinObjectData(SkinObject::NonSkinObject), nullptr);
}

TEST(GameManagerDataTest, PrefabFromShapeUsesTheSlotTable) {
  // Stand-in addresses for ten templates: only compared, never dereferenced.
  std::array<std::byte, kBallShapeCount> storage{};
  GameManager gm;
  // Each template address is one byte after the last, so subtracting the start of the storage
  // gives the slot number directly.
  for (std::byte& slot : storage) gm.ballPrefabs.push_back(reinterpret_cast<BallController*>(&slot));
  // Turns a missing template into -1, which no real slot can equal, so found and missing shapes
  // fit one table.
  const auto slotOf = [&](BallShape shape) -> long {
    BallController* prefab = gm.GetBallPrefabFromShape(shape);
    return prefab ? reinterpret_cast<std::byte*>(prefab) - storage.data() : -1;
  };
  // The last two values, 10 and -1, lie just outside the ten shapes on either side and must give
  // no template.
  const std::pair<BallShape, long> cases[] = {
      {BallShape::Sphere, 0},   {BallShape::Cube, 3},     {BallShape::Capsule, 1},
      {BallShape::Coin, 2},     {BallShape::Donut, 4},    {BallShape::Ring, 5},
      {BallShape::Star, 6},     {BallShape::Icosphere, 7}, {BallShape::Cylinder, 8},
      {BallShape::Pyramid, 9},  {static_cast<BallShape>(10), -1},
      {static_cast<BallShape>(-1), -1},
  };
  for (const auto& [shape, slot] : cases) {
    EXPECT_EQ(slotOf(shape), slot) << "shape " << static_cast<int>(shape);
  }
  gm.ballPrefabs.resize(3);  // a list shorter than the table gives no template
  // Slots 0 to 2 remain and Cube needs slot 3, so the lookup has to compare the slot with the list
  // size before reading.
  EXPECT_EQ(gm.GetBallPrefabFromShape(BallShape::Cube), nullptr);
}

// Content can give an enum by name or by number, so renumbering a value would change what existing
// data means. The loops need the values to run from 0 without gaps.
TEST(GameTypesTest, NamesRoundTripAndKeyValuesMatch) {
  EXPECT_EQ(static_cast<int>(BallColor::MetallicYellow), 36);
  EXPECT_EQ(static_cast<int>(SkinObject::Fish4), 76);
  EXPECT_EQ(static_cast<int>(SkinObject::Strawberry), 10);
  EXPECT_EQ(static_cast<int>(SkinObject::Golfball), 32);
  EXPECT_EQ(static_cast<int>(SkinObject::CanCoke), 53);
  for (int v = 0; v < kBallColorCount; ++v) {
    const auto color = static_cast<BallColor>(v);
    // The parser returns an optional; an unknown name gives an empty one, which compares unequal
    // and fails the check without being dereferenced.
    EXPECT_EQ(ParseBallColor(BallColorName(color)), color);
  }
  for (int v = 0; v < kSkinObjectCount; ++v) {
    const auto object = static_cast<SkinObject>(v);
    EXPECT_EQ(ParseSkinObject(SkinObjectName(object)), object);
  }
  // 37 is one past the last color and gives an empty name. "Redd" shows that a name must match in
  // full, not just begin like a known one.
  EXPECT_EQ(BallColorName(static_cast<BallColor>(37)), "");
  EXPECT_FALSE(ParseBallColor("Redd").has_value());
  EXPECT_EQ(ParseDropMode("SwapFromList"), DropMode::SwapFromList);
  EXPECT_EQ(ParseMultiScaleBallMode("Alternate"), MultiScaleBallMode::Alternate);
}

}  // namespace
}  // namespace mb
