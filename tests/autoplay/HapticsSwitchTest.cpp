// The haptics switch gates every haptic effect of the game: the built-in player clears the
// first level through the pointer with the recording haptics service, and with the switch
// off not one effect is asked for anywhere (color buttons, caught beads, beads home, the
// last bead), while with it on they all are.

#include <gtest/gtest.h>

#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

struct Played {
  bool cleared = false;
  int lightImpacts = 0;
  int failures = 0;
};

/// The first level played to its end by the built-in player, haptics as stored.
Played PlayFirstLevel(bool hapticsOn) {
  FakeServices fakes;
  MemoryPrefStore store;
  store.SetInt("EnableHaptic", hapticsOn ? 1 : 0);
  Engine engine;
  Played played;
  {
    auto world = BuildGame(engine, test::CheckedBundledContent(), store, fakes.GetServices(), GameOptions{.screen = Screen{540, 1170}});
    Autoplayer player(*world);
    AutoplaySession session(*world, player, SessionSettings{.levels = 1, .frameBudget = 2400});
    world->input.AddSource(session);
    for (int frame = 0; frame < 3000 && !session.IsOver(); ++frame) engine.Frame(engine.GetTargetFrameTime());
    // The completion's wait: the last effects of the level.
    engine.RunFrames(90);
    world->input.RemoveSource(session);
    played.cleared = session.Succeeded();
  }
  for (const RecordedCall& call : fakes.haptics.GetLog().GetCalls()) {
    if (call.args.at(0) == "LightImpact") ++played.lightImpacts;
    if (call.args.at(0) == "Failure") ++played.failures;
  }
  return played;
}

TEST(HapticsSwitchTest, WithTheSwitchOffAWholeLevelPlaysNoHapticEffect) {
  const Played off = PlayFirstLevel(false);
  ASSERT_TRUE(off.cleared);
  EXPECT_EQ(off.lightImpacts, 0);
  EXPECT_EQ(off.failures, 0);
}

TEST(HapticsSwitchTest, WithTheSwitchOnTheSameLevelPlaysThem) {
  const Played on = PlayFirstLevel(true);
  ASSERT_TRUE(on.cleared);
  EXPECT_GT(on.lightImpacts, 10);  // buttons, caught beads and beads home
  EXPECT_EQ(on.failures, 1);       // the last bead home
}

}  // namespace
}  // namespace mb
