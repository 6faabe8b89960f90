// A session made to hold a crowd (autoplay and screenshot's --beads): every level is played
// with that many beads, beyond what content may ask; without it, as the content says.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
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

}  // namespace
}  // namespace mb
