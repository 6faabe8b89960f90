// A session made to hold a crowd (autoplay and screenshot's --beads, and the bench): every
// level is played with that many beads, beyond what content may ask, and its board holds
// them; without it, as the content says.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>
#include <sstream>

#include "app/GameSession.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/game/ContentCheck.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

/// Beads on the board of the first level after a few frames of a session with `beads`.
std::size_t BeadsPlayed(int beads) {
  testing::ProfileDir profile;
  RunOptions options;
  options.profileDir = profile.Path();
  options.beads = beads;
  std::ostringstream err;
  std::unique_ptr<GameSession> session = GameSession::Start(options, err);
  EXPECT_TRUE(session) << err.str();
  if (!session) return 0;
  session->GetEngine().RunFrames(3);
  const std::size_t count = session->GetWorld().gameManager->balls.size();
  session.reset();
  Log::SetFile("");
  return count;
}

TEST(GameSessionBeadsTest, EveryLevelHoldsTheBeadsAskedForOrTheContentsOwn) {
  const std::size_t own = BeadsPlayed(0);
  EXPECT_GT(own, 1u);
  EXPECT_LT(own, 502u);
  EXPECT_EQ(BeadsPlayed(7), 7u);
  EXPECT_EQ(BeadsPlayed(1000), 1000u);  // past the 501 that a level's content may ask for
}

// A crowd fills its compartments no higher than the level's own count does: the content
// check's room for beads holds it (bounds on counts aside, which a crowd passes on purpose).
TEST(GameSessionBeadsTest, ACrowdOfEveryLevelFitsItsCompartmentsAsTheLevelsOwnBeadsDo) {
  std::ostringstream err;
  std::optional<GameContent> content = LoadCheckedContent("", err);
  ASSERT_TRUE(content) << err.str();
  for (int beads : {1000, 10000}) {
    GameContent crowd = *content;
    RescaleLevels(crowd, beads);
    ContentProblems problems;
    CheckLevels(crowd, problems);
    for (const ContentProblem& problem : problems) ADD_FAILURE() << beads << " beads: " << problem.ToString();
  }
}

TEST(GameSessionBeadsTest, FewerBeadsThanTheLevelsOwnKeepTheirSize) {
  LevelController level;
  level.BallCount = 100;
  level.BallScales = {1.5f, 2.5f};
  RescaleLevel(level, 7);
  EXPECT_EQ(level.BallCount, 6);
  EXPECT_FLOAT_EQ(level.BallScale, 2.0f);
  EXPECT_EQ(level.BallScales, (std::vector<float>{1.5f, 2.5f}));
}

/// Beads fallen off the board and carried back, and beads still awake, after `seconds` of
/// a session of `beads` on standard level `index` that nobody plays.
struct Rest {
  int carriedBack = 0;
  int awake = 0;
  std::size_t beads = 0;
};

Rest RestOnLevel(int index, int beads, double seconds) {
  testing::ProfileDir profile;
  RunOptions options;
  options.profileDir = profile.Path();
  options.beads = beads;
  auto store = std::make_unique<MemoryPrefStore>();
  Progress(*store).SetCurrentLevel(index);
  std::ostringstream err;
  std::unique_ptr<GameSession> session = GameSession::Start(options, err, {}, std::move(store));
  EXPECT_TRUE(session) << err.str();
  if (!session) return {};
  session->GetEngine().RunFrames(static_cast<int>(seconds * 60));
  const GameManager& game = *session->GetWorld().gameManager;
  Rest rest;
  rest.carriedBack = game.board ? game.board->lostBeadsReturned : -1;
  rest.beads = game.balls.size();
  for (const BallController* ball : game.balls) {
    const Rigidbody* body = ball ? ball->GetBody() : nullptr;
    if (body && !body->IsSleeping()) ++rest.awake;
  }
  session.reset();
  Log::SetFile("");
  return rest;
}

// The bench's sphere level with a thousand beads: piles of full-sized beads stood over the
// rim, spilled, and each bead carried back woke the pile it landed on, so the board never
// slept.
TEST(GameSessionBeadsTest, AThousandSpheresStayOnTheirBoardAndFallAsleep) {
  const Rest rest = RestOnLevel(27, 1000, 12);
  EXPECT_EQ(rest.beads, 1000u);
  EXPECT_EQ(rest.carriedBack, 0);
  EXPECT_EQ(rest.awake, 0);
}

}  // namespace
}  // namespace mb
