// Recordings and replays as a user makes them: a run recorded with --record replays to the
// same final state in another process, also when the recorded frames took uneven times;
// one changed event changes the end; a file cut short, changed by hand, or made by another
// version or on other content is refused with a sentence that names the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "app/DesktopOverlay.h"
#include "app/GameSession.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayPlayback.h"
#include "engine/input/ScriptedInput.h"
#include "src/game/GameScene.h"
#include "src/services/ExitGameManager.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ReplayTest : public ::testing::Test {
 protected:
  /// Runs `program` (the game unless told) with `args`.
  Outcome Magbead(const std::string& args, const std::string& program = "'" MAGBEAD_EXE "'") {
    const std::string command = program + " " + args + " >'" + dir.File("out") + "' 2>'" + dir.File("err") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out"), dir.Read("err")};
  }
  /// Records one level of autoplay headless into `file`; the fingerprint the run printed.
  std::string RecordLevelOne(const std::string& file) {
    const Outcome recorded =
        Magbead("autoplay --levels 1 --headless --profile '" + dir.File("player") + "' --record '" + file + "'");
    EXPECT_EQ(recorded.status, 0) << recorded.err;
    return FingerprintIn(recorded.out, "recorded ");
  }
  /// The fingerprint on the line that starts with `word`.
  static std::string FingerprintIn(const std::string& out, const std::string& word) {
    const std::size_t at = out.find(word);
    if (at == std::string::npos) return "";
    const std::size_t colon = out.find("): ", at);
    return out.substr(colon + 3, out.find('\n', colon) - colon - 3);
  }
  std::optional<Replay> Load(const std::string& file) {
    std::string error;
    std::optional<Replay> replay = LoadReplay(file, error);
    EXPECT_TRUE(replay) << error;
    return replay;
  }

  testing::ProfileDir dir;
};

TEST_F(ReplayTest, ARecordedAutoplayLevelReplaysToTheSameFingerprintInAnotherProcess) {
  const std::string recorded = RecordLevelOne(dir.File("level1.replay"));
  ASSERT_NE(recorded.find("level 1, home "), std::string::npos) << recorded;
  const Outcome replayed = Magbead("replay '" + dir.File("level1.replay") + "' --headless");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(FingerprintIn(replayed.out, "replayed "), recorded);
}

/// Frame times as a window gives them: mostly 1/60 s, with stutters, hitches and a long stall.
double UnevenFrameSeconds(int frame) {
  if (frame % 97 == 0) return 0.45;                      // a stall longer than the game's cap
  if (frame % 13 == 0) return 0.05 + (frame % 5) * 0.003;  // a hitch
  return 1.0 / 60 + std::sin(frame * 0.7) * 0.004;       // jitter
}

/// Recorded as the window records it: the desktop stand-ins' panels over the game, frames of
/// a window's uneven times.
TEST_F(ReplayTest, AWindowLikeRunOfUnevenFrameTimesReplaysToTheSameFingerprint) {
  RunOptions run;
  run.profileDir = dir.File("player");
  std::string recorded;
  {
    std::unique_ptr<GameSession> session = GameSession::Start(run, std::cerr);
    ASSERT_TRUE(session);
    session->GetWorld().exitGameManager->quitOnConfirm = true;
    DesktopOverlay::Build(session->GetEngine().GetScene(), session->GetDesktop().GetHost(),
                          session->GetDesktop().GetRatePrompt());
    ASSERT_TRUE(session->StartRecording(dir.File("uneven.replay"), true, std::cerr));
    Autoplayer player(session->GetWorld(), AutoplaySettings{.seed = 3});
    AutoplaySession play(session->GetWorld(), player, SessionSettings{.levels = 2});
    session->GetWorld().input.AddSource(play);
    for (int frame = 1; frame < 20000 && !play.IsOver(); ++frame) session->GetEngine().Frame(UnevenFrameSeconds(frame));
    session->GetWorld().input.RemoveSource(play);
    ASSERT_TRUE(play.Succeeded()) << play.GetFailure();
    std::ostringstream out;
    ASSERT_TRUE(session->FinishRecording(out, std::cerr));
    recorded = FingerprintIn(out.str(), "recorded ");
  }
  ASSERT_NE(recorded.find("level 2"), std::string::npos) << recorded;
  ASSERT_NE(dir.Read("uneven.replay").find("\noverlay 1\n"), std::string::npos);
  const Outcome replayed = Magbead("replay '" + dir.File("uneven.replay") + "' --headless");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(FingerprintIn(replayed.out, "replayed "), recorded);
}

/// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& bytes) {
  if (bytes.size() < 24) return {0, 0};
  const auto word = [&bytes](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {word(16), word(20)};
}

// A window resized during the run: the replay's picture is of the resized screen, as the
// game laid it out then (it was drawn at the starting size, its UI laid out for another).
TEST_F(ReplayTest, AResizedRunReplaysToAPictureOfTheResizedScreen) {
  RunOptions run;
  run.profileDir = dir.File("player");
  {
    std::unique_ptr<GameSession> session = GameSession::Start(run, std::cerr);
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->StartRecording(dir.File("resized.replay"), false, std::cerr));
    ScriptedInput script;
    script.Wait(30).Resize(460, 996).Wait(60);
    session->GetWorld().input.AddSource(script);
    while (!script.IsDone()) session->GetEngine().Frame(1.0 / 60);
    session->GetWorld().input.RemoveSource(script);
    std::ostringstream out;
    ASSERT_TRUE(session->FinishRecording(out, std::cerr));
  }
  const Outcome replayed =
      Magbead("replay '" + dir.File("resized.replay") + "' --headless --screenshot '" + dir.File("end.png") + "'");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("end.png (460x996)"), std::string::npos) << replayed.out;
  EXPECT_EQ(PngSize(dir.Read("end.png")), std::make_pair(460, 996));
}

TEST_F(ReplayTest, AReplayStartsFromTheRecordedProgressAndLeavesItAlone) {
  RecordLevelOne(dir.File("first.replay"));  // the player's profile now stands at level 2
  const std::string second = RecordLevelOne(dir.File("second.replay"));
  ASSERT_NE(second.find("level 2"), std::string::npos) << second;
  for (int twice = 0; twice < 2; ++twice) {
    const Outcome replayed = Magbead("replay '" + dir.File("second.replay") + "' --headless");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(FingerprintIn(replayed.out, "replayed "), second) << "the replay played level 2 from its progress";
  }
  const Outcome stored = Magbead("prefs CurrentLevel --profile '" + dir.File("player") + "'");
  EXPECT_EQ(stored.out, "CurrentLevel=2\n") << "the replays did not move the player on";
}

TEST_F(ReplayTest, OneChangedEventChangesTheFingerprint) {
  const std::string recorded = RecordLevelOne(dir.File("level1.replay"));
  std::optional<Replay> replay = Load(dir.File("level1.replay"));
  ASSERT_TRUE(replay);
  std::vector<InputEvent*> presses;
  for (ReplayFrame& frame : replay->frames) {
    for (InputEvent& event : frame.events) {
      if (event.type == InputEventType::PointerDown) presses.push_back(&event);
    }
  }
  ASSERT_GE(presses.size(), 2u) << "the player tapped to start, then pressed for a stroke";
  presses[1]->position.y -= 60;  // the first stroke takes hold a little lower
  std::string error;
  ASSERT_TRUE(SaveReplay(*replay, dir.File("changed.replay"), error)) << error;
  const Outcome replayed = Magbead("replay '" + dir.File("changed.replay") + "' --headless");
  EXPECT_EQ(replayed.status, 1);
  EXPECT_NE(FingerprintIn(replayed.out, "replayed "), recorded);
  EXPECT_NE(replayed.err.find("another state than the recorded run"), std::string::npos) << replayed.err;
}

/// The recording's text with `change` made to it, written to `name`.
std::string Changed(testing::ProfileDir& dir, const std::string& text, const std::string& name,
                    const std::function<void(std::string&)>& change) {
  std::string changed = text;
  change(changed);
  dir.Write(name, changed);
  return dir.File(name);
}

TEST_F(ReplayTest, ABrokenOrForeignRecordingIsRefusedWithASentence) {
  RecordLevelOne(dir.File("good.replay"));
  const std::string text = dir.Read("good.replay");
  std::optional<Replay> replay = Load(dir.File("good.replay"));
  ASSERT_TRUE(replay);
  Replay otherVersion = *replay;
  otherVersion.start.version = "0.0.1";
  // 0.1.1 kept the tube's screen ratios of its first frame through a resize of the window.
  Replay beforeResizedRatios = *replay;
  beforeResizedRatios.start.version = "0.1.1";
  Replay otherContent = *replay;
  otherContent.start.contentHash = "0123456789abcdef";
  std::string error;
  ASSERT_TRUE(SaveReplay(otherVersion, dir.File("version.replay"), error));
  ASSERT_TRUE(SaveReplay(beforeResizedRatios, dir.File("0.1.1.replay"), error));
  ASSERT_TRUE(SaveReplay(otherContent, dir.File("content.replay"), error));
  const struct {
    std::string file;
    const char* says;
  } cases[] = {
      {Changed(dir, text, "cut.replay", [](std::string& t) { t.resize(t.size() * 2 / 3); }), "is cut short"},
      {Changed(dir, text, "cut-end.replay", [](std::string& t) { t.resize(t.size() - 1); }), "is cut short"},
      // A run that died before its first lines reached the disk leaves an empty file or a part of one.
      {Changed(dir, text, "empty.replay", [](std::string& t) { t.clear(); }), "is cut short"},
      {Changed(dir, text, "cut-first-line.replay", [](std::string& t) { t.resize(5); }), "is cut short"},
      {Changed(dir, text, "edited.replay",
               [](std::string& t) { t[t.find("\nframe ") + 8] ^= 1; }),
       "has been changed since it was recorded"},
      {Changed(dir, text, "line.replay", [](std::string& t) { t.insert(t.find("\nframe ") + 1, "frame 0\n"); }),
       "has been changed since it was recorded"},
      {Changed(dir, text, "other.replay", [](std::string& t) { t = "level 1\n" + t; }), "is not a recording of magbead"},
      {dir.File("version.replay"), "was recorded by magbead 0.0.1"},
      {dir.File("0.1.1.replay"), "was recorded by magbead 0.1.1; this is magbead "},
      {dir.File("content.replay"), "was recorded with other content"},
      {dir.File("missing.replay"), "Cannot read the recording"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome refused = Magbead("replay '" + c.file + "' --headless");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.file), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out.find("replayed"), std::string::npos) << "nothing was replayed";
  }
}

// A named pipe blocked the replay in its open (and the recording in its), a device read on
// forever: anything but a regular file is refused at once with a sentence naming it.
TEST_F(ReplayTest, SomethingOtherThanARegularFileIsRefusedAtOnce) {
  const std::string pipe = dir.File("pipe.replay");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string args, file, says;
  } cases[] = {
      {"replay '" + pipe + "' --headless", pipe, "Cannot read the recording " + pipe + ": it is a named pipe"},
      {"replay /dev/zero --headless", "/dev/zero", "Cannot read the recording /dev/zero: it is a device"},
      {"replay '" + dir.Path() + "' --headless", dir.Path(), "it is a folder, not a regular file"},
      {"--headless --frames 10 --profile '" + dir.File("player") + "' --record '" + pipe + "'", pipe,
       "Cannot write the recording " + pipe + ": it is a named pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome refused = Magbead("-k 1 60 '" MAGBEAD_EXE "' " + c.args, "timeout");
    EXPECT_EQ(refused.status, 1) << "124 is a hang: " << refused.err;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << "one sentence: " << refused.err;
  }
}

TEST(ReplayFileTest, EveryKindOfEventAndPreferenceReadsBackBitForBit) {
  Replay replay;
  replay.start = {.version = "0.1.0 beta", .contentHash = "abc", .seed = 1ull << 40, .width = 1536, .height = 2048,
                  .overlay = true,
                  .prefs = {{"CurrentLevel", 7}, {"odd key: 100%", std::string("")}, {"Volume", 0.1f},
                            {"Name", std::string("two words\nand a line")}, {"Negative", -3}}};
  replay.frames = {
      {1.0 / 60, {InputEvent::PointerDown({0.1f, -2.5f}), InputEvent::PointerMove({1e-30f, 3e30f}),
                  InputEvent::PointerUp({5, 6}), InputEvent::PointerLeave()}},
      {0.0, {}},
      {0.3333333333333333, {InputEvent::TouchBegin(3, {1, 2}), InputEvent::TouchMove(-1, {3, 4}),
                            InputEvent::TouchEnd(3, {5, 6}), InputEvent::TouchCancel(9), InputEvent::BackKey(),
                            InputEvent::ScreenResize(800, 600)}},
  };
  replay.fingerprint = "level 1, home 3 4, positions 00ff";
  std::string error;
  const std::optional<Replay> read = ParseReplay(ReplayText(replay), "r", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(ReplayText(*read), ReplayText(replay));
  EXPECT_EQ(read->start.prefs, replay.start.prefs);
  EXPECT_EQ(read->start.seed, replay.start.seed);
  ASSERT_EQ(read->frames.size(), 3u);
  EXPECT_EQ(read->frames[2].seconds, replay.frames[2].seconds);
  EXPECT_EQ(read->frames[0].events[1].position.x, 1e-30f);
  EXPECT_EQ(read->frames[2].events[1].touchId, -1);
  EXPECT_EQ(read->fingerprint, replay.fingerprint);
}

TEST(ReplayFileTest, EverySeedTheCommandLineTakesReadsBack) {
  for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    SCOPED_TRACE(seed);
    Replay replay;
    replay.start.seed = seed;
    std::string error;
    const std::optional<Replay> read = ParseReplay(ReplayText(replay), "r", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->start.seed, seed);
  }
}

TEST(ReplayWindowTest, ARecordedResizeOfAnySizeGivesAWindowSizeAnIntHolds) {
  struct Case {
    int recorded, windowUnits, drawablePixels, expected;
  };
  const Case cases[] = {
      {1170, 585, 1170, 585},               // a high-DPI screen: two pixels a unit
      {1 << 20, 4000, 4000, 1 << 20},       // the largest a recording holds, on a wide display
      {1 << 20, 1 << 20, 1, std::numeric_limits<int>::max()},
      {800, 600, 0, 480000},                // no drawable yet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowUnitsFor(c.recorded, c.windowUnits, c.drawablePixels), c.expected)
        << c.recorded << " " << c.windowUnits << " " << c.drawablePixels;
  }
}

}  // namespace
}  // namespace mb
