#pragma once
// The vocabulary shared by every subsystem of the game: bead colors, skin objects, bead
// shapes, drop modes, scale modes and skin mode. All are 32-bit integers with fixed values,
// because their values are stored in progress and authored in content files.
//
// The owning classes name them through aliases (BallController::BallColor,
// GameManager::BallShape, LevelController::SkinMode); they live at namespace scope here so
// that records and content can use them without pulling in the controllers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace mb {

enum class BallColor : std::int32_t {
  Blue = 0, Green, Orange, Pink, Purple, Red, Teal, Yellow, White, Black, Gray, Tan, Brown,
  LightBlue = 13, LightBrown, LightGray, LightGreen, LightOrange, LightPink, LightPurple,
  LightRed, LightTan, LightTeal, LightYellow,
  MetallicBlack = 24, MetallicBlue, MetallicBrown, MetallicGray, MetallicGreen,
  MetallicOrange, MetallicPink, MetallicPurple, MetallicRed, MetallicTan, MetallicTeal,
  MetallicWhite, MetallicYellow,
};
constexpr int kBallColorCount = 37;

enum class SkinObject : std::int32_t {
  NonSkinObject = 0,
  Apple, Banana, Coconut, Orange, Lemon, Lime, Peach, Pear, Pineapple, Strawberry,
  Pumpkin, Watermelon,
  Gem1 = 13, Gem2, Gem3, Gem4, Gem5, Gem6, Gem7, Gem8,
  Potato = 21, Carrot, Corn, Cucumber,
  Basketball = 25, Soccerball, Volleyball, Football, Beachball, Baseball, Tennisball, Golfball,
  Candy1 = 33, Candy2, Candy3, Candy4, Candy5, Candy6, Candy7, Candy8,
  EmojiLaugh = 41, EmojiAngry, EmojiLove, EmojiLike,
  Virus1 = 45, Virus2, Virus3, Virus4,
  PlanetEarth = 49, PlanetSaturn, PlanetSun, PlanetMoon,
  CanCoke = 53, CanOrange, CanGreen, CanBlue,
  BottleCoke = 57, BottleOrange, BottleGreen, BottleBlue,
  PieApple = 61, PiePumpkin, PieCherry, PieBerry,
  Sandwich1 = 65, Sandwich2, Bagel1, Bagel2,
  Present1 = 69, Present2, Present3, Present4,
  Fish1 = 73, Fish2, Fish3, Fish4,
};
constexpr int kSkinObjectCount = 77;

/// Shape of a standard level's beads; each selects a slot of GameManager::ballPrefabs
/// (see BallPrefabSlot: the first four shapes are not in slot order).
enum class BallShape : std::int32_t {
  Sphere = 0, Cube, Capsule, Coin, Donut, Ring, Star, Icosphere, Cylinder, Pyramid,
};
constexpr int kBallShapeCount = 10;

/// How beads are spread over the compartments' drop points when a level is set up.
enum class DropMode : std::int32_t { Random = 0, Swap, RandomFromList, SwapFromList };
constexpr int kDropModeCount = 4;

/// How a bead's scale is taken from a level's BallScales.
enum class MultiScaleBallMode : std::int32_t { Random = 0, Alternate };
constexpr int kMultiScaleBallModeCount = 2;

/// Standard: beads have colors. Skin: beads are objects of the selected skin pack.
enum class SkinMode : std::int32_t { Standard = 0, Skin };
constexpr int kSkinModeCount = 2;

/// The ballPrefabs slot of a shape; -1 for a value outside the enumeration.
int BallPrefabSlot(BallShape shape);

// Names as authored in content ("Red", "Apple", "SwapFromList"); empty for a value out of
// range. The parsers accept exactly those names.
std::string_view BallColorName(BallColor value);
std::string_view SkinObjectName(SkinObject value);
std::string_view BallShapeName(BallShape value);
std::string_view DropModeName(DropMode value);
std::string_view MultiScaleBallModeName(MultiScaleBallMode value);
std::string_view SkinModeName(SkinMode value);

std::optional<BallColor> ParseBallColor(std::string_view name);
std::optional<SkinObject> ParseSkinObject(std::string_view name);
std::optional<BallShape> ParseBallShape(std::string_view name);
std::optional<DropMode> ParseDropMode(std::string_view name);
std::optional<MultiScaleBallMode> ParseMultiScaleBallMode(std::string_view name);
std::optional<SkinMode> ParseSkinMode(std::string_view name);

}  // namespace mb
