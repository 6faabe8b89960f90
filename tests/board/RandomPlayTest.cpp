// Random play on the game's own levels: presses, drags, lifts and color changes at random,
// and after every frame the bead states that the tube, the compartments and the return of
// escaped beads keep between them still agree. A bead left kinematic off the tube hangs in
// the air for good; a home flag out of step with the counts makes the level unwinnable.

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "src/board/BoardLayers.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

struct RandomPlay {
  const char* name;
  bool skin;
  int level;  ///< index into the content's levels, or skinLevels in a skin level
  int pack;   ///< skin id played in a skin level
};

class RandomPlayTest : public BoardFixture, public ::testing::WithParamInterface<RandomPlay> {
 protected:
  bool FingerDown() { return engine.Find<Input>()->GetMouseButton(0); }

  /// What is out of step after this frame, or an empty text.
  std::string Disagreements() {
    std::ostringstream out;
    const Transform* tube = &Tube().GetTransform();
    const auto& list = Tube().capturedBalls;
    int homeFlags = 0;
    for (const BallController* b : gm->balls) {
      homeFlags += b->isHome ? 1 : 0;
      const bool listed = std::find(list.begin(), list.end(), b) != list.end();
      const bool onTube = b->GetTransform().GetParent() == tube;
      if (listed != b->captured) out << "captured flag " << b->captured << " but listed " << listed << "; ";
      if (b->isKinematic && !onTube) out << "kinematic off the tube at y " << b->GetTransform().GetPosition().y << "; ";
      if (b->GetBody()->IsKinematic() && !b->isKinematic && !b->ballIsReturningToBoard) out << "body kinematic unflagged; ";
      if (onTube && !FingerDown()) out << "hangs on the tube with the finger up; ";
    }
    if (homeFlags != gm->CalculatedNumberOfBallsHome()) {
      out << homeFlags << " beads flagged home, counted " << gm->CalculatedNumberOfBallsHome() << "; ";
    }
    return out.str();
  }

  void ChangeTubeAtRandom(std::mt19937& rng) {
    if (gm->skinMode == SkinMode::Skin) {
      const auto entries = static_cast<unsigned>(gm->finalSkinIdsInLevel.size());
      Tube().SetMagTubeSkin(gm->GetFinalSkinObject(static_cast<int>(rng() % entries)));
    } else {
      const auto& colors = gm->finalColorsInLevel;
      Tube().SetMagTubeColor(colors[rng() % colors.size()]);
    }
  }
};

TEST_P(RandomPlayTest, EveryBeadsStateStaysInStepWithTheTubeAndTheCounts) {
  const RandomPlay& play = GetParam();
  if (play.skin) {
    gm->skinMode = SkinMode::Skin;
    gm->currentSkinPackIndex = play.pack;
  }
  const GameContent& content = BundledContent();
  LoadLevel((play.skin ? content.skinLevels : content.levels).at(static_cast<std::size_t>(play.level)));
  RunSeconds(1.6);
  ASSERT_TRUE(gm->gameInProgress);
  std::mt19937 rng(7);
  Vec2 cursor{600, 1300};
  for (int frame = 0; frame < 1500; ++frame) {
    const unsigned r = rng() % 100;
    if (r < 8 && !FingerDown()) {
      script.MoveTo(cursor).Press(cursor);
    } else if (r < 14 && FingerDown()) {
      script.Release();
    } else if (r < 17) {
      ChangeTubeAtRandom(rng);
    } else if (r < 60) {
      const Vec2 step{static_cast<float>(static_cast<int>(rng() % 120) - 60),
                      static_cast<float>(static_cast<int>(rng() % 120) - 60)};
      cursor = {std::clamp(cursor.x + step.x, 0.0f, 1242.0f), std::clamp(cursor.y + step.y, 0.0f, 2688.0f)};
      script.MoveTo(cursor);
    }
    engine.RunFrames(1);
    const std::string wrong = Disagreements();
    ASSERT_TRUE(wrong.empty()) << "frame " << frame << ": " << wrong;
  }
  script.Release();
  RunSeconds(6);  // every escaped bead is back (1.5 s below the board, a 1 s move) and at rest
  for (const BallController* b : gm->balls) {
    EXPECT_NE(b->GetGameObject().GetLayer(), kHeldBeadLayer) << "a bead at rest still passes the rim";
    EXPECT_FALSE(b->ballIsReturningToBoard);
    EXPECT_GT(b->GetTransform().GetPosition().y, Board().GetTransform().GetPosition().y - 1) << "below the board";
  }
  EXPECT_EQ(Disagreements(), "");
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPlayTest,
                         ::testing::Values(RandomPlay{"two_colors", false, 0, 0},
                                           RandomPlay{"floor_surface", false, 1, 0},
                                           RandomPlay{"turntable", false, 2, 0},
                                           RandomPlay{"six_swapped", false, 11, 0},
                                           RandomPlay{"skin_pack", true, 4, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb::test
