/*
 * Translates the game's enumerations to and from their authored names, and bead shapes to prefab
 * slots. Each name table is indexed by the enumeration's numeric value, so one table serves both
 * directions: NameOf indexes it and Parse searches it. The public functions only pair an
 * enumeration with its table.
 */
#include "src/game/GameTypes.h"

#include <array>
#include <cstddef>

namespace mb {
namespace {

// The order must follow BallColor exactly, since the position is the value: "MetallicBlack" stands
// at 24. One name too many does not compile, but one too few leaves an empty last entry without an
// error.
constexpr std::array<std::string_view, kBallColorCount> kBallColorNames = {
    "Blue", "Green", "Orange", "Pink", "Purple", "Red", "Teal", "Yellow", "White", "Black",
    "Gray", "Tan", "Brown", "LightBlue", "LightBrown", "LightGray", "LightGreen",
    "LightOrange", "LightPink", "LightPurple", "LightRed", "LightTan", "LightTeal",
    "LightYellow", "MetallicBlack", "MetallicBlue", "MetallicBrown", "MetallicGray",
    "MetallicGreen", "MetallicOrange", "MetallicPink", "MetallicPurple", "MetallicRed",
    "MetallicTan", "MetallicTeal", "MetallicWhite", "MetallicYellow",
};

// "NonSkinObject" holds position 0, which puts "Apple" at 1 and "Gem1" at 13. "Orange" is here as
// well as among the colors, so a name means something only together with the parser it is given
// to.
constexpr std::array<std::string_view, kSkinObjectCount> kSkinObjectNames = {
    "NonSkinObject", "Apple", "Banana", "Coconut", "Orange", "Lemon", "Lime", "Peach", "Pear",
    "Pineapple", "Strawberry", "Pumpkin", "Watermelon", "Gem1", "Gem2", "Gem3", "Gem4",
    "Gem5", "Gem6", "Gem7", "Gem8", "Potato", "Carrot", "Corn", "Cucumber", "Basketball",
    "Soccerball", "Volleyball", "Football", "Beachball", "Baseball", "Tennisball", "Golfball",
    "Candy1", "Candy2", "Candy3", "Candy4", "Candy5", "Candy6", "Candy7", "Candy8",
    "EmojiLaugh", "EmojiAngry", "EmojiLove", "EmojiLike", "Virus1", "Virus2", "Virus3",
    "Virus4", "PlanetEarth", "PlanetSaturn", "PlanetSun", "PlanetMoon", "CanCoke",
    "CanOrange", "CanGreen", "CanBlue", "BottleCoke", "BottleOrange", "BottleGreen",
    "BottleBlue", "PieApple", "PiePumpkin", "PieCherry", "PieBerry", "Sandwich1", "Sandwich2",
    "Bagel1", "Bagel2", "Present1", "Present2", "Present3", "Present4", "Fish1", "Fish2",
    "Fish3", "Fish4",
};

constexpr std::array<std::string_view, kBallShapeCount> kBallShapeNames = {
    "Sphere", "Cube", "Capsule", "Coin", "Donut", "Ring", "Star", "Icosphere", "Cylinder",
    "Pyramid",
};
// Slot of each shape in GameManager::ballPrefabs, by shape value.
constexpr std::array<int, kBallShapeCount> kBallPrefabSlots = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9};

constexpr std::array<std::string_view, kDropModeCount> kDropModeNames = {
    "Random", "Swap", "RandomFromList", "SwapFromList"};
constexpr std::array<std::string_view, kMultiScaleBallModeCount> kMultiScaleNames = {
    "Random", "Alternate"};
constexpr std::array<std::string_view, kSkinModeCount> kSkinModeNames = {"Standard", "Skin"};

// The value is widened before the range check, so a negative or too large number read from storage
// gives an empty view instead of an access outside the table. The views point at string literals
// and stay valid for the whole run.
template <class Enum, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(N)) return {};
  return names[static_cast<std::size_t>(index)];
}

// Compares exactly, case included: "Red" gives 5 in the color table, "red" gives nullopt. Enum
// cannot be deduced from the arguments, so callers name it.
template <class Enum, std::size_t N>
std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

// Cube, value 1, gives slot 3, and Coin, value 3, gives slot 2. Callers must check for -1 before
// they index with the result.
int BallPrefabSlot(BallShape shape) {
  const auto index = static_cast<std::int64_t>(shape);
  if (index < 0 || index >= kBallShapeCount) return -1;
  return kBallPrefabSlots[static_cast<std::size_t>(index)];
}

std::string_view BallColorName(BallColor value) { return NameOf(kBallColorNames, value); }
std::string_view SkinObjectName(SkinObject value) { return NameOf(kSkinObjectNames, value); }
std::string_view BallShapeName(BallShape value) { return NameOf(kBallShapeNames, value); }
std::string_view DropModeName(DropMode value) { return NameOf(kDropModeNames, value); }
std::string_view MultiScaleBallModeName(MultiScaleBallMode value) {
  return NameOf(kMultiScaleNames, value);
}
std::string_view SkinModeName(SkinMode value) { return NameOf(kSkinModeNames, value); }

std::optional<BallColor> ParseBallColor(std::string_view name) {
  return Parse<BallColor>(kBallColorNames, name);
}
std::optional<SkinObject> ParseSkinObject(std::string_view name) {
  return Parse<SkinObject>(kSkinObjectNames, name);
}
std::optional<BallShape> ParseBallShape(std::string_view name) {
  return Parse<BallShape>(kBallShapeNames, name);
}
std::optional<DropMode> ParseDropMode(std::string_view name) {
  return Parse<DropMode>(kDropModeNames, name);
}
std::optional<MultiScaleBallMode> ParseMultiScaleBallMode(std::string_view name) {
  return Parse<MultiScaleBallMode>(kMultiScaleNames, name);
}
std::optional<SkinMode> ParseSkinMode(std::string_view name) {
  return Parse<SkinMode>(kSkinModeNames, name);
}

}  // namespace mb
