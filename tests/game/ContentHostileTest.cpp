// Content a designer may hand us by mistake: numbers no type can hold, lists that leave the
// checker without a pack, and counts or physical values that would exhaust memory, stall the
// physics or leave a level nobody can clear. Each is a located refusal, never a crash.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "tests/game/ContentBreakage.h"

namespace mb {
namespace {

using nlohmann::json;

using test::Breakage;
using test::CheckBroken;
using test::ExpectRefused;
using test::Joined;

// The bundled texts with the first `from` in `file` replaced by `to`.
ContentTexts WithText(const char* file, const std::string& from, const std::string& to) {
  // Works on the raw text because some of these numbers, such as 1e400, cannot pass through a
  // parsed JSON document. Only the first match changes, and cases that expect levels[0] rely on
  // that match lying in the first level.
  ContentTexts texts = BundledContentTexts();
  // at() throws on a misspelt file name, where operator[] would quietly add an empty text.
  std::string& text = texts.at(file);
  const auto at = text.find(from);
  // A fatal assertion cannot be used in a function that returns a value, so a miss is recorded and
  // the texts go back unchanged.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return texts;
}

// The counterpart of Breakage for edits made by text replacement; expectedLine is again only part
// of a problem line.
struct TextCase {
  const char* what;
  const char* file;
  const char* from;
  const char* to;
  const char* expectedLine;
};

// The numbers fail at different stages. 1e400 overflows a double, so the parser itself refuses it.
// 18446744073709551615 is 2^64 - 1, which parses as unsigned but exceeds int64. 4294967336 is 2^32
// + 40, so cutting it to 32 bits would give back the original 40 and hide the mistake. -1e39 fits
// a double but not a float, whose limit is about 3.4e38.
TEST(ContentHostileTest, NumbersNoFieldCanHoldAreRefusedWithTheirPlace) {
  const TextCase cases[] = {
      {"beyond double", "levels.json", "\"BallCount\": 40", "\"BallCount\": 1e400",
       "levels.json: invalid JSON at line 3, column 53: number overflow parsing '1e400'"},
      {"beyond double, negative", "tuning.json", "-100.0", "-1e999",
       "tuning.json: invalid JSON at line 7, column "},
      {"beyond int64", "levels.json", "\"BallCount\": 40", "\"BallCount\": 18446744073709551615",
       "levels.json: levels[0]: BallCount: expected an integer"},
      {"beyond int", "levels.json", "\"BallCount\": 40", "\"BallCount\": 4294967336",
       "levels.json: levels[0]: BallCount: expected an integer"},
      {"beyond float", "tuning.json", "-100.0", "-1e39",
       "tuning.json: GameManager: defaultGravity: expected a number"},
  };
  for (const TextCase& c : cases) {
    std::string text;
    // An exception escaping the loader fails the test here; parser errors must arrive as problem
    // lines. The text is declared outside the macro because the next check reads it.
    ASSERT_NO_THROW(text = Joined(LoadAndCheckContent(WithText(c.file, c.from, c.to)).problems))
        << c.what;
    EXPECT_NE(text.find(c.expectedLine), std::string::npos)
        << c.what << ": expected a line with\n  " << c.expectedLine << "\ngot\n" << text;
  }
}

TEST(ContentHostileTest, SkinLevelsWithoutAPackToPlayAreRefused) {
  const Breakage cases[] = {
      {"no packs at all", "skinPacks.json", [](json& d) { d["skinPacks"] = json::array(); },
       "skinPacks.json: skinPacks: skin levels need a pack besides pack 0"},
      {"only pack 0", "skinPacks.json",
       [](json& d) { d["skinPacks"] = json::array({d["skinPacks"][0]}); },
       "skinPacks.json: skinPacks: skin levels need a pack besides pack 0"},
  };
  for (const Breakage& b : cases) {
    ExpectRefused(b);
    // That number is the largest 64-bit size_t, which a smallest-pack search over no packs could
    // leave as its result. It must not leak into a message as if it were a real limit.
    EXPECT_EQ(Joined(CheckBroken(b)).find("18446744073709551615"), std::string::npos) << b.what;
  }
}

// 2147483647 is the largest 32-bit int, so it passes the integer conversion and only the range
// rule can stop it.
TEST(ContentHostileTest, CountsBeyondWhatALevelCanUseAreRefused) {
  const Breakage cases[] = {
      {"beacons", "tuning.json", [](json& d) { d["GameManager"]["numberOfBeadsToShine"] = 2147483647; },
       "tuning.json: GameManager: numberOfBeadsToShine is 2147483647; it must lie within 0 .. 100"},
      {"every int of beads, tiny", "levels.json",
       [](json& d) {
         // The tiny scale goes with the count so that a lack of room on the board cannot be what
         // refuses the level; the count limit has to act by itself.
         d["levels"][0]["BallCount"] = 2147483647;
         d["levels"][0]["BallScale"] = 1e-6;
       },
       "levels.json: levels[0]: BallCount is 2147483647; it must lie within 1 .. 500"},
      {"tiny beads", "levels.json", [](json& d) { d["levels"][0]["BallScale"] = 1e-6; },
       "levels.json: levels[0]: BallScale is 1e-06; it must lie within 0.25 .. 10"},
      {"twenty thousand beads", "levels.json",
       [](json& d) {
         d["levels"][1]["BallCount"] = 20000;
         d["levels"][1]["BallScale"] = 0.02;
       },
       "levels.json: levels[1]: BallCount is 20000; it must lie within 1 .. 500"},
      {"return points", "boards.json",
       [](json& d) { d["boards"][0]["DropPoints"] = json::array(); for (int i = 0; i < 300; ++i) d["boards"][0]["DropPoints"].push_back({0, 4, 0}); },
       "boards.json: boards[0]: DropPoints has 300 entries; at most 256 are allowed"},
  };
  for (const Breakage& b : cases) ExpectRefused(b);
}

// Values such as 1e30 and 1e-30 fit a float, so they get past the conversion and meet the range
// rules. Where the expected text stops after the value, the limits are left open. The last case
// reads 2147483648 for an input of 2147483647 because a float has 24 significant bits and rounds
// it to 2^31.
TEST(ContentHostileTest, PhysicalAndLayoutValuesOutsideTheirRangeAreRefused) {
  const Breakage cases[] = {
      {"no gravity", "tuning.json", [](json& d) { d["GameManager"]["defaultGravity"] = 0; },
       "tuning.json: GameManager: defaultGravity is 0; it must lie within -1000 .. -0.1"},
      {"upward gravity", "tuning.json", [](json& d) { d["GameManager"]["defaultGravity"] = 100; },
       "tuning.json: GameManager: defaultGravity is 100;"},
      {"endless splash", "tuning.json",
       [](json& d) { d["GameManager"]["SplashScreenFadeDuration"] = 1e30; },
       "tuning.json: GameManager: SplashScreenFadeDuration is 1e+30; it must lie within 0 .. 10"},
      {"huge magnet", "tubes.json", [](json& d) { d["magTubes"][0]["magnetForce"] = 1e30; },
       "tubes.json: magTubes[0]: magnetForce is 1e+30;"},
      {"repelling magnet", "tubes.json", [](json& d) { d["magTubes"][1]["magnetForce"] = -1e30; },
       "tubes.json: magTubes[1]: magnetForce is -1e+30;"},
      {"tube that cannot move", "tubes.json",
       [](json& d) { d["magTubes"][0]["movementMultiplier"] = 0; },
       "tubes.json: magTubes[0]: movementMultiplier is 0; it must lie within 0.05 .. 20"},
      {"heavy bead", "beads.json", [](json& d) { d["ballPrefabs"][0]["mass"] = 1e30; },
       "beads.json: ballPrefabs[0]: mass is 1e+30; it must lie within 0.0001 .. 100"},
      {"weightless bead", "beads.json", [](json& d) { d["ballPrefabs"][3]["mass"] = 1e-30; },
       "beads.json: ballPrefabs[3]: mass is 1e-30;"},
      {"thick floor", "boards.json", [](json& d) { d["boards"][0]["floorThickness"] = 1e30; },
       "boards.json: boards[0]: floorThickness is 1e+30; it must lie within 0.01 .. 10"},
      {"negative rim", "boards.json", [](json& d) { d["boards"][2]["boundaryThickness"] = -3; },
       "boards.json: boards[2]: boundaryThickness is -3;"},
      {"panel off screen", "buttons.json",
       [](json& d) { d["uiButtonConfigs"][1]["panelPosition"] = {0, 100000}; },
       "buttons.json: uiButtonConfigs[1]: panelPosition.y is 100000; it must lie within 0 .. 2688"},
      {"return point in the sky", "boards.json",
       [](json& d) { d["boards"][0]["DropPoints"][0][1] = 2147483647; },
       "boards.json: boards[0]: DropPoints[].y is 2147483648; it must lie within -100 .. 100"},
  };
  for (const Breakage& b : cases) ExpectRefused(b);
}

TEST(ContentHostileTest, ANamedPipeInTheContentFolderIsNotOpened) {
  // mkdtemp replaces the six X characters in place, so the name must end with them and the string
  // must be writable.
  std::string dir = "/tmp/magbead-content-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  ASSERT_EQ(mkfifo((dir + "/levels.json").c_str(), 0600), 0);
  ContentProblems problems;
  // Opening a pipe for reading normally waits for a writer, and none exists here, so a reader that
  // opened it would hang the test rather than fail it.
  const ContentTexts texts = ReadContentDir(dir, problems);  // must not block
  // The folder goes before the checks, so a failed expectation leaves nothing behind.
  std::filesystem::remove_all(dir);
  // A refused file has no entry at all, not an empty text.
  EXPECT_EQ(texts.count("levels.json"), 0u);
  EXPECT_NE(Joined(problems).find("levels.json: cannot read " + dir +
                                  "/levels.json: it is a named pipe, not a regular file"),
            std::string::npos)
      << Joined(problems);
}

}  // namespace
}  // namespace mb
