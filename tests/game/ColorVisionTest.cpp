// The level colors as the common color-vision deficiencies see them: each color is run
// through the simulation matrices of Machado, Oliveira and Fernandes (2009) at severity 1.0
// (protanopia, deuteranopia, tritanopia, applied to linear RGB), and two colors of one level
// count as confusable when their simulated colors are less than 10 apart in CIELAB (CIE76).
// Every level is checked in every pass (each pass shifts the colors), and every confusable
// pair must differ in its color-blind symbol. The content README names the levels whose first
// pass has such a pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "src/game/ColorSymbols.h"
#include "src/game/GameManager.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;

struct Deficiency {
  const char* name;
  Matrix matrix;
};

const Deficiency kDeficiencies[] = {
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

constexpr double kConfusable = 10;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Rgb Simulate(const Color& srgb, const Matrix& m) {
  const Rgb linear = {Linear(srgb.r), Linear(srgb.g), Linear(srgb.b)};
  Rgb out{};
  for (int row = 0; row < 3; ++row) {
    const double v = m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2];
    out[row] = std::clamp(v, 0.0, 1.0);
  }
  return out;
}

/// CIELAB (D65) of a linear RGB color.
Rgb Lab(const Rgb& c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Rgb& a, const Rgb& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

struct Pair {
  BallColor a, b;
  const char* deficiency;
};

class ColorVisionTest : public ::testing::Test {
 protected:
  ColorVisionTest() : content(test::CheckedBundledContent()) { game.ballColorSchemes = content.ballColorSchemes; }

  Color Shown(BallColor color) const {
    return content.ballColorSchemes[static_cast<std::size_t>(color)].BallColorMaterial->mainColor;
  }
  /// The level's colors in pass `pass`, as the game shifts them.
  std::vector<BallColor> ColorsOf(const LevelController& level, int pass) {
    game.completeGameIterationCount = pass;
    std::vector<BallColor> colors;
    for (BallColor c : level.colorsInLevel) colors.push_back(game.GetLevelColorWithIterationOffset(c));
    return colors;
  }
  std::vector<Pair> Confusable(const std::vector<BallColor>& colors) const {
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < colors.size(); ++i) {
      for (std::size_t j = i + 1; j < colors.size(); ++j) {
        for (const Deficiency& d : kDeficiencies) {
          if (Distance(Lab(Simulate(Shown(colors[i]), d.matrix)), Lab(Simulate(Shown(colors[j]), d.matrix))) <
              kConfusable) {
            pairs.push_back({colors[i], colors[j], d.name});
            break;
          }
        }
      }
    }
    return pairs;
  }
  /// "4, 9, 12": the levels of `levels` whose first pass has a confusable pair.
  std::string FirstPassList(const std::vector<LevelController>& levels) {
    std::string list;
    for (std::size_t n = 0; n < levels.size(); ++n) {
      if (Confusable(ColorsOf(levels[n], 0)).empty()) continue;
      list += (list.empty() ? "" : ", ") + std::to_string(n + 1);
    }
    return list.empty() ? "none" : list;
  }

  const GameContent& content;
  GameManager game;
};

TEST_F(ColorVisionTest, TheMatricesSeeRedAndGreenAlikeInDeuteranopiaAndKeepGrayGray) {
  const Color red{0.878f, 0.157f, 0.157f, 1}, green{0.176f, 0.722f, 0.298f, 1};
  const Matrix& deutan = kDeficiencies[1].matrix;
  EXPECT_LT(Distance(Lab(Simulate(red, deutan)), Lab(Simulate(green, deutan))),
            Distance(Lab(Simulate(red, kDeficiencies[2].matrix)), Lab(Simulate(green, kDeficiencies[2].matrix))) / 2);
  for (const Deficiency& d : kDeficiencies) {  // each row sums to 1: white stays white
    const Rgb white = Simulate(Color::White(), d.matrix);
    for (double c : white) EXPECT_NEAR(c, 1.0, 1e-3) << d.name;
  }
}

TEST_F(ColorVisionTest, EveryConfusablePairOfEveryLevelInEveryPassDiffersInSymbol) {
  const int passes = static_cast<int>(content.ballColorSchemes.size());  // the offsets repeat after as many
  int pairs = 0;
  for (const auto* group : {&content.levels, &content.bonusLevels}) {
    for (std::size_t n = 0; n < group->size(); ++n) {
      for (int pass = 0; pass < passes; ++pass) {
        const std::vector<BallColor> colors = ColorsOf((*group)[n], pass);
        ASSERT_LE(colors.size(), kColorSymbolCount) << "level " << n + 1 << " has more colors than symbols";
        for (const Pair& p : Confusable(colors)) {
          ++pairs;
          const std::string a = ColorSymbolGlyph(ColorSymbolSlot(colors, p.a));
          const std::string b = ColorSymbolGlyph(ColorSymbolSlot(colors, p.b));
          EXPECT_FALSE(a.empty());
          EXPECT_NE(a, b) << "level " << n + 1 << ", pass " << pass << ": colors " << static_cast<int>(p.a)
                          << " and " << static_cast<int>(p.b) << " (" << p.deficiency << ")";
        }
      }
    }
  }
  EXPECT_GT(pairs, 0) << "the check has found the pairs it is there for";
}

// In a skin level the compartments are told apart by their floors alone (each takes its skin
// object's sprite color), so no two compartments of a skin level may look alike, whichever
// pack a player plays it with: their floors lie at least this far apart in CIELAB (CIE76).
constexpr double kFloorsApart = 12;

TEST_F(ColorVisionTest, NoTwoCompartmentsOfASkinLevelShareAColorInAnyPack) {
  std::vector<std::pair<std::string, const LevelController*>> levels;
  for (std::size_t n = 0; n < content.skinLevels.size(); ++n) {
    levels.emplace_back("skin level " + std::to_string(n + 1), &content.skinLevels[n]);
  }
  for (std::size_t n = 0; n < content.bonusLevels.size(); ++n) {
    if (content.bonusLevels[n].bonusLevelUseSkins) {
      levels.emplace_back("bonus level " + std::to_string(n + 1), &content.bonusLevels[n]);
    }
  }
  const auto floor = [this](SkinObject object) {
    for (const SkinObjectDef& def : content.skinObjects) {
      const Color& c = def.data.SpriteColor;
      if (def.data.skinObject == object) return Lab({Linear(c.r), Linear(c.g), Linear(c.b)});
    }
    ADD_FAILURE() << "no skin object " << SkinObjectName(object);
    return Rgb{};
  };
  int checked = 0;
  for (const SkinPackDef& def : content.skinPacks) {
    const SkinPack& pack = def.pack;
    if (pack.skinsInPack.empty() || pack.ComingSoon) continue;
    for (const auto& [where, level] : levels) {
      std::vector<SkinObject> objects;
      for (const int id : level->skinIdsInLevel) {
        const bool excluded = std::find(level->skinIdsToExclude.begin(), level->skinIdsToExclude.end(), id) !=
                              level->skinIdsToExclude.end();
        if (!excluded && id >= 0 && static_cast<std::size_t>(id) < pack.skinsInPack.size()) {
          objects.push_back(pack.skinsInPack[static_cast<std::size_t>(id)]);
        }
      }
      for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
          ++checked;
          EXPECT_GE(Distance(floor(objects[i]), floor(objects[j])), kFloorsApart)
              << pack.name << ": " << SkinObjectName(objects[i]) << " and " << SkinObjectName(objects[j])
              << " look alike in " << where;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(ColorVisionTest, TheContentReadmeNamesTheLevelsConfusableWithoutSymbols) {
  std::ifstream in(MAGBEAD_SOURCE_DIR "/content/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string line = "Standard levels: " + FirstPassList(content.levels) + ".";
  const std::string bonus = "Bonus levels: " + FirstPassList(content.bonusLevels) + ".";
  EXPECT_NE(text.str().find(line), std::string::npos) << "the README should say: " << line;
  EXPECT_NE(text.str().find(bonus), std::string::npos) << "the README should say: " << bonus;
}

}  // namespace
}  // namespace mb
