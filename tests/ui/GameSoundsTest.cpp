// The game's sounds at their moments, in a whole game with an audio system: the music from
// the first frame, a pop for each bead that comes home once the player has tapped, a click for each button pressed and
// a chime when the last bead is home.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/UiQuery.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"
#include "src/ui/SoundManager_ZRTPW.h"
#include "src/ui/SynthClips.h"
#include "tests/support/BundledContent.h"

namespace mb::test {
namespace {

class GameSoundsTest : public ::testing::Test {
 protected:
  GameSoundsTest()
      : capture_([this](LogLevel, std::string_view line) {
          const std::string prefix = "11111111play";
          if (line.substr(0, prefix.size()) == prefix) played.emplace_back(line.substr(prefix.size()));
        }) {
    AddGameClips(mixer);
    audio.Install(engine);  // before the game, as the window does
    world = BuildGame(engine, CheckedBundledContent(), store, fakes.GetServices());
    world->input.AddSource(script);
  }
  ~GameSoundsTest() override { world.reset(); }

  int Played(const char* name) const {
    int count = 0;
    for (const std::string& p : played) count += p == name;
    return count;
  }
  void Tap(const std::string& name) {
    ASSERT_TRUE(TapUiElement(script, engine.GetScene(), name)) << name;
    engine.RunFrames(script.GetRemainingFrames());
  }
  GameManager& Game() { return *world->gameManager; }

  std::vector<std::string> played;
  AudioMixer mixer;
  AudioSystem audio{mixer};
  FakeServices fakes;
  MemoryPrefStore store;
  ScriptedInput script;
  Engine engine;
  std::unique_ptr<GameWorld> world;

 private:
  Log::Capture capture_;
};

TEST_F(GameSoundsTest, TheMusicStartsOnTheFirstFrame) {
  EXPECT_EQ(Played(sounds::kMusic), 0);
  engine.RunFrames(1);
  EXPECT_EQ(Played(sounds::kMusic), 1);
  ASSERT_NE(SoundManager_ZRTPW::_soundManager, nullptr);
  EXPECT_GE(mixer.GetVoiceCount(), 1u);
}

TEST_F(GameSoundsTest, EachBeadThatComesHomeAfterTheFirstTapPops) {
  engine.RunFrames(90);
  Tap("TapToStartImage");
  BallController* away = nullptr;
  for (BallController* ball : Game().balls) {
    if (!ball->isHome) away = ball;
  }
  ASSERT_NE(away, nullptr);
  const int popsBefore = Played(sounds::kBeadHome);
  int arrivals = 0;
  // Every compartment sees the bead come in; only the one of its color takes it home.
  for (HomeCompartmentController* home : Game().board->homeCompartments) {
    const int before = home->ballsHomeCount;
    home->OnTriggerEnter(*away->collider);
    arrivals += home->ballsHomeCount - before;
  }
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(Played(sounds::kBeadHome) - popsBefore, 1);
  // Coming in again while home is no arrival.
  Game().board->homeCompartments.front()->OnTriggerEnter(*away->collider);
  EXPECT_EQ(Played(sounds::kBeadHome) - popsBefore, 1);
}

// The beads poured at a load settle home by the dozen: no burst of pops before the player
// has tapped, at the first level and at the next one.
TEST_F(GameSoundsTest, BeadsSettlingHomeBeforeTheFirstTapMakeNoPop) {
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(level);
    engine.RunFrames(120);
    int home = 0;
    for (HomeCompartmentController* c : Game().board->homeCompartments) home += c->ballsHomeCount;
    EXPECT_GT(home, 0);
    EXPECT_EQ(Played(sounds::kBeadHome), 0);
    Game().GoToNextLevel();
    played.clear();
  }
}

TEST_F(GameSoundsTest, ButtonsClickAndTheTapToStartDoesNot) {
  engine.RunFrames(90);
  Tap("TapToStartImage");
  EXPECT_EQ(Played(sounds::kButton), 0);
  Tap("Button2");  // a color button
  EXPECT_EQ(Played(sounds::kButton), 1);
  Tap("Button1");
  EXPECT_EQ(Played(sounds::kButton), 2);
}

TEST_F(GameSoundsTest, TheLastBeadHomeChimesOnce) {
  engine.RunFrames(1);
  BoardController* board = Game().board;
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->homeCompartments.empty());
  EXPECT_EQ(Played(sounds::kLevelComplete), 0);
  for (HomeCompartmentController* home : board->homeCompartments) home->ballsHomeCount = 0;
  board->homeCompartments.front()->SetBallsHomeCount(static_cast<int>(Game().balls.size()));
  EXPECT_EQ(Played(sounds::kLevelComplete), 1);
}

TEST(SynthClips, TheGameClipsAreMadeInRangeAndTheMusicLoopsWithoutASeam) {
  AudioMixer mixer(44100, 2);
  AddGameClips(mixer);
  for (const char* id : {clips::kPop, clips::kClick, clips::kChime, clips::kMusic}) {
    EXPECT_TRUE(mixer.HasClip(id)) << id;
  }
  for (const AudioClip& clip : {MakePop(), MakeClick(), MakeChime(), MakeMusicPad()}) {
    ASSERT_FALSE(clip.samples.empty());
    float peak = 0;
    for (float v : clip.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.05f) << "audible";
  }
  const AudioClip pop = MakePop();
  EXPECT_LT(std::fabs(pop.samples.back()), 0.02f) << "effects die away instead of clicking off";
  const AudioClip pad = MakeMusicPad(44100, 4.0);
  EXPECT_NEAR(pad.GetLength(), 4.0, 1e-3);
  // Across the loop point the wave moves no more than it does between any two samples.
  float largestStep = 0;
  for (std::size_t i = 1; i < pad.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::fabs(pad.samples[i] - pad.samples[i - 1]));
  }
  EXPECT_LE(std::fabs(pad.samples.front() - pad.samples.back()), largestStep * 1.01f);
}

}  // namespace
}  // namespace mb::test
