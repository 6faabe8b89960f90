// The first level played the way a person plays it, through scripted pointer input only:
// tap to start, choose a color, press over stray beads of that color, drag them to their
// compartment, lift, and so on until every bead is home and the level completes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/UiQuery.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

constexpr int kMaxCarries = 80;
constexpr int kMaxFrames = 60 * 300;  // five minutes of play at most

class FirstLevelScenario : public ::testing::Test {
 protected:
  FirstLevelScenario() {
    world = BuildGame(engine, content, store, fakes.GetServices());
    world->input.AddSource(script);
    gm = world->gameManager;
  }
  ~FirstLevelScenario() override { world.reset(); }

  void Play(int frames) {
    engine.RunFrames(frames);
    framesPlayed += frames;
  }
  void PlayScript() { Play(script.GetRemainingFrames()); }
  void Tap(const std::string& name) {
    ASSERT_TRUE(TapUiElement(script, engine.GetScene(), name)) << name;
    PlayScript();
    Play(2);
  }

  /// Pixels of pointer movement per world unit of tube movement at 60 frames per second.
  Vec2 PixelsPerUnit() const {
    const MagTubeController& tube = *gm->magTube;
    const float step = tube.movementMultiplier / 60.0f;
    return {1.0f / (step * tube.widthRatio), 1.0f / (step * tube.heightRatio)};
  }
  /// Appends a drag of the held pointer that moves the tube by `world` (x, z).
  void DragTubeBy(Vec3 world, int frames) {
    const Vec2 ppu = PixelsPerUnit();
    const Vec2 to = cursor + Vec2{world.x * ppu.x, world.z * ppu.y};
    script.Drag({cursor, to}, frames);
    cursor = to;
  }
  HomeCompartmentController* CompartmentOf(BallColor color) const {
    for (HomeCompartmentController* home : gm->board->homeCompartments) {
      if (home->homeEnabled && home->GetGameObject().IsActiveSelf() && home->ballColor == color) {
        return home;
      }
    }
    return nullptr;
  }
  /// A bead of this color lying outside its compartment, nearest to the tube.
  BallController* Stray(BallColor color) const {
    BallController* best = nullptr;
    float bestDistance = 1e9f;
    const Vec3 tube = gm->magTube->GetTransform().GetPosition();
    for (BallController* b : gm->balls) {
      if (b->ballColor != color || b->isHome || b->ballIsReturningToBoard) continue;
      const Vec3 d = b->GetTransform().GetPosition() - tube;
      const float distance = d.x * d.x + d.z * d.z;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = b;
      }
    }
    return best;
  }
  /// One carry: over the bead, press, wait for the pull, drag home, lift.
  void Carry(BallController& bead, HomeCompartmentController& home) {
    cursor = {621, 1344};
    script.MoveTo(cursor);  // a finger comes down anew: no jump of the tube
    const Vec3 tube = gm->magTube->GetTransform().GetPosition();
    const Vec3 target = bead.GetTransform().GetPosition();
    script.Press(cursor);
    DragTubeBy(target - tube, 20);
    script.Wait(66);  // pulled up and locked after 0.75 s
    const Vec3 dropAt = home.GetTransform().GetPosition();
    DragTubeBy(dropAt - target, 40);
    script.Wait(10).Release().Wait(50);
    PlayScript();
  }

  Engine engine;
  FakeServices fakes;
  MemoryPrefStore store;
  const GameContent& content = BundledContent();
  std::unique_ptr<GameWorld> world;
  ScriptedInput script;
  GameManager* gm = nullptr;
  Vec2 cursor{621, 1344};
  int framesPlayed = 0;
};

TEST_F(FirstLevelScenario, EveryBeadGoesHomeAndTheLevelCompletes) {
  Play(2);
  ASSERT_NE(gm->board, nullptr);
  const std::size_t beads = gm->balls.size();
  ASSERT_EQ(beads, static_cast<std::size_t>(content.levels.at(0).BallCount + 1));
  Play(75);  // the hand-over after one second
  ASSERT_TRUE(gm->gameInProgress);
  Tap("TapToStartImage");
  ASSERT_TRUE(gm->userTapped);

  int carries = 0;
  for (std::size_t entry = 0; entry < gm->finalColorsInLevel.size(); ++entry) {
    const BallColor color = gm->finalColorsInLevel[entry];
    Tap("Button" + std::to_string(entry + 1));
    ASSERT_EQ(gm->magTube->ballColor, color);
    HomeCompartmentController* home = CompartmentOf(color);
    ASSERT_NE(home, nullptr);
    while (BallController* stray = Stray(color)) {
      ASSERT_LT(++carries, kMaxCarries) << "the level does not get done";
      Carry(*stray, *home);
      ASSERT_LT(framesPlayed, kMaxFrames);
    }
  }
  Play(90);  // the completion waits one second
  EXPECT_EQ(gm->balls.size(), beads) << "no bead lost";
  EXPECT_EQ(gm->totalBallsHome, static_cast<int>(beads));
  EXPECT_TRUE(gm->levelComplete);
  std::printf("first level: %d carries, %d frames (%.1f s of play)\n", carries, framesPlayed,
              framesPlayed / 60.0);
}

}  // namespace
}  // namespace mb::test
