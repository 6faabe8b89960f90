// Filling the board: bead count, drop modes, drop-point stacking, scales, groups, the
// hand-over to play and the bead's own operations.

#include <algorithm>
#include <set>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/VecExpect.h"

namespace mb::test {
namespace {

using BeadSpawnTest = BoardFixture;
constexpr BallColor kRed = BallColor::Red, kBlue = BallColor::Blue, kGreen = BallColor::Green,
                    kYellow = BallColor::Yellow;

/// Board 0 of the content with only `points` drop points per compartment.
BoardDef FewDropPoints(std::size_t points) {
  // A copy is taken because BundledContent hands out one shared object. The resize only shortens
  // the lists as long as the board has at least that many drop points in a compartment; a larger
  // number would pad them with default points.
  BoardDef def = BundledContent().boards.at(0);
  for (CompartmentDef& c : def.homeCompartments) c.dropPoints.resize(points);
  return def;
}

// World positions in the order of gm.balls. Called right after LoadLevel, before any frame runs,
// it gives the heights the beads were dropped from, untouched by gravity.
std::vector<Vec3> StartPositions(const GameManager& gm) {
  std::vector<Vec3> out;
  for (const BallController* b : gm.balls) out.push_back(b->GetTransform().GetPosition());
  return out;
}

TEST_F(BeadSpawnTest, ABeadCountOf100Makes101BeadsEachInExactlyOneGroup) {
  LoadLevel(MakeLevel({kRed, kBlue, kGreen, kYellow}));
  ASSERT_EQ(gm->balls.size(), 101u);
  // A bead has one color and no two groups share a color, so no bead can sit in two groups. The
  // sum of the group sizes then has to match the number of beads.
  std::size_t grouped = 0;
  std::set<BallColor> keys;
  for (const BallColorList& group : gm->ballColorLists) {
    EXPECT_TRUE(keys.insert(group.ballColor).second) << "one group per color";
    for (const BallController* b : group.balls) EXPECT_EQ(b->ballColor, group.ballColor);
    grouped += group.balls.size();
  }
  EXPECT_EQ(grouped, 101u);
  // Groups appear in the order of their color's first bead.
  EXPECT_EQ(gm->ballColorLists.front().ballColor, gm->balls.front()->ballColor);
  for (const BallController* b : gm->balls) {
    EXPECT_EQ(b->GetTransform().GetParent(), &Board().GetTransform());
    EXPECT_TRUE(b->GetGameObject().IsActiveSelf());
  }
}

// Bead i falls over compartment i % 4 on its visit i / 4. The visits alternate between the two
// drop points, and every second visit goes one spacing higher. Bead 13 is visit 3 of compartment
// 1: drop point 1, one spacing up. Bead 20 is visit 5 of compartment 0: drop point 1, two spacings
// up.
TEST_F(BeadSpawnTest, RandomModeVisitsCompartmentsInTurnAndStacksEachPassHigher) {
  const int index = AddBoard(FewDropPoints(2));
  LoadLevel(MakeLevel({kRed, kBlue, kGreen, kYellow}, index, 20));
  const std::vector<Vec3> start = StartPositions(*gm);
  ASSERT_EQ(start.size(), 21u);
  // MakeLevel sets no bead scale, so the level's default applies, and the check below expects the
  // spacing that belongs to scale 2.
  const float spacing = LevelController::GetBallSpacingFromScale(2.0f);
  EXPECT_FLOAT_EQ(gm->currentLevel->ballSpacing, spacing);
  const BoardDef def = FewDropPoints(2);
  for (std::size_t i = 0; i < start.size(); ++i) {
    const std::size_t compartment = i % 4, visit = i / 4;
    Vec3 expected = def.homeCompartments[compartment].dropPoints[visit % 2];
    expected.y += static_cast<float>(visit / 2) * spacing;
    SCOPED_TRACE(i);
    ExpectNear(start[i], expected);
  }
}

// A compartment that a level leaves out (hidden: no color for it; disabled: its color
// excluded) still takes beads on its drop points, since the drop counter visits every
// compartment; each level stacks them from the drop points again, as on the others, rather
// than on from where the last level on the board left off.
TEST_F(BeadSpawnTest, BeadsOverALeftOutCompartmentStartAtItsDropPointsInEveryLevel) {
  const int index = AddBoard(FewDropPoints(2));
  LevelController hidden = MakeLevel({kRed, kBlue, kGreen}, index, 20);
  LevelController disabled = MakeLevel({kRed, kBlue, kGreen, kYellow}, index, 20);
  disabled.colorIndexesToExclude = {3};
  for (const LevelController* level : {&hidden, &disabled}) {
    SCOPED_TRACE(level == &hidden ? "hidden" : "disabled");
    LoadLevel(*level);
    // The condition turns false as soon as either flag is off, so one check covers both ways of
    // leaving compartment 3 out. Without it the comparisons below could pass on an ordinary
    // compartment.
    ASSERT_FALSE(Home(3).GetGameObject().IsActiveSelf() && Home(3).homeEnabled) << "left out";
    const std::vector<Vec3> first = StartPositions(*gm);
    // Both reloads are compared with the first load, not with each other, so a height that creeps
    // up a little at each load shows as well.
    for (int load = 2; load <= 3; ++load) {
      ResetLevel();
      LoadLevel(*level);
      const std::vector<Vec3> again = StartPositions(*gm);
      ASSERT_EQ(again.size(), first.size());
      // With four compartments visited in turn, beads 3, 7, 11 and so on are the ones over
      // compartment 3.
      for (std::size_t i = 3; i < again.size(); i += 4) {
        SCOPED_TRACE("load " + std::to_string(load) + ", bead " + std::to_string(i));
        ExpectNear(again[i], first[i]);
      }
    }
    ResetLevel();
  }
}

// Compartment c gets the color before its own, wrapping round: compartment 0 takes green (color
// 2), 1 takes red (color 0) and 2 takes blue (color 1). A count of 29 makes 30 beads, ten full
// rounds of three.
TEST_F(BeadSpawnTest, SwapGivesEachCompartmentItsNeighboursColor) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen}, 2, 29);  // "Three lanes"
  level.ballDropMode = DropMode::Swap;
  LoadLevel(level);
  ASSERT_EQ(gm->balls.size(), 30u);
  const BallColor expected[] = {kGreen, kRed, kBlue};
  for (std::size_t i = 0; i < gm->balls.size(); ++i) {
    EXPECT_EQ(CompartmentAt(gm->balls[i]->GetTransform().GetPosition()), static_cast<int>(i % 3));
    EXPECT_EQ(gm->balls[i]->ballColor, expected[i % 3]) << i;
  }
}

// The list is indexed by color and holds compartments: red (0) goes to 2, blue (1) to 0 and green
// (2) to 1. Thirty beads in three colors leave ten of each.
TEST_F(BeadSpawnTest, SwapFromListSendsColorKToTheListedCompartment) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen}, 2, 29);
  level.ballDropMode = DropMode::SwapFromList;
  level.swapDropPointIndexes = {2, 0, 1};
  LoadLevel(level);
  for (BallController* b : gm->balls) {
    const int at = CompartmentAt(b->GetTransform().GetPosition());
    const int expected = b->ballColor == kRed ? 2 : b->ballColor == kBlue ? 0 : 1;
    EXPECT_EQ(at, expected);
  }
  EXPECT_EQ(BeadsOfColor(kRed), 10);
}

// A compartment listed twice gets two turns in each round. Of the 12 beads, 8 fall over
// compartment 3 and 4 over compartment 1.
TEST_F(BeadSpawnTest, RandomFromListUsesTheListedCompartmentsInTurn) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen, kYellow}, 0, 11);
  level.ballDropMode = DropMode::RandomFromList;
  level.randomDropPointIndexes = {3, 3, 1};
  LoadLevel(level);
  const int expected[] = {3, 3, 1};
  for (std::size_t i = 0; i < gm->balls.size(); ++i) {
    EXPECT_EQ(CompartmentAt(gm->balls[i]->GetTransform().GetPosition()), expected[i % 3]) << i;
  }
}

TEST_F(BeadSpawnTest, ADisabledCompartmentMakesNoBeadsButTheCounterStillVisitsIt) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen, kYellow}, 0, 11);
  level.colorIndexesToExclude = {1};
  LoadLevel(level);
  EXPECT_FALSE(Home(1).homeEnabled);
  ASSERT_EQ(gm->balls.size(), 12u);  // four passes of three beads
  // The counter moves on by one for each bead made, not for each color passed over. A pass makes
  // three beads against four compartments, so bead 3 opens the second pass yet falls over
  // compartment 3, and bead 1 falls over compartment 1 although that one is disabled.
  for (std::size_t i = 0; i < gm->balls.size(); ++i) {
    EXPECT_EQ(CompartmentAt(gm->balls[i]->GetTransform().GetPosition()), static_cast<int>(i % 4));
    EXPECT_NE(gm->balls[i]->ballColor, kBlue);
  }
}

TEST_F(BeadSpawnTest, ScalesAlternateInTurnOrComeFromTheSetOrTheSingleScale) {
  struct Case {
    std::vector<float> scales;
    MultiScaleBallMode mode;
    float single;
  };
  // The single scale counts only when the list is empty: the first case must ignore its 2, and the
  // second gives every bead 1.5. In turn means by bead number, so bead 4 of the first case takes
  // scales[1], which is 2.
  const Case cases[] = {{{1, 2, 3}, MultiScaleBallMode::Alternate, 2},
                        {{}, MultiScaleBallMode::Alternate, 1.5f},
                        {{1, 3}, MultiScaleBallMode::Random, 2}};
  for (const Case& c : cases) {
    ResetLevel();
    LevelController level = MakeLevel({kRed, kBlue}, 4, 9);
    level.BallScales = c.scales;
    level.BallScale = c.single;
    level.multiScalleBallMode = c.mode;
    LoadLevel(level);
    std::set<float> seen;
    for (std::size_t i = 0; i < gm->balls.size(); ++i) {
      const BallController& b = *gm->balls[i];
      const Vec3 s = b.GetTransform().GetLocalScale();
      EXPECT_EQ(s.x, s.y);
      EXPECT_EQ(b.defaultScale, s.x);
      seen.insert(s.x);
      if (c.scales.empty()) {
        EXPECT_EQ(s.x, c.single);
      } else if (c.mode == MultiScaleBallMode::Alternate) {
        EXPECT_EQ(s.x, c.scales[i % c.scales.size()]) << i;
      }
    }
    // Both listed scales have to turn up among the ten beads, so a much smaller bead count could
    // miss one by chance.
    if (c.mode == MultiScaleBallMode::Random) {
      EXPECT_EQ(seen, std::set<float>(c.scales.begin(), c.scales.end()));
    }
  }
}

TEST_F(BeadSpawnTest, BeadsStartWithRandomOrientationSpinAndSurfaceGraceTime) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 20));
  std::set<float> firstComponents;
  for (BallController* b : gm->balls) {
    // Read before any frame runs, so this is the spin given at creation. Every component is at
    // least 0.1, so each bead turns about all three axes from the start.
    const Vec3 w = b->GetBody()->GetAngularVelocity();
    for (float v : {w.x, w.y, w.z}) {
      EXPECT_GE(v, 0.1f);
      EXPECT_LE(v, 10.0f);
    }
    firstComponents.insert(b->GetTransform().GetRotation().x);
    // The field holds a point in time, not a duration: the moment of creation plus the grace time.
    EXPECT_FLOAT_EQ(b->preventSurfaceCollisionUntil,
                    static_cast<float>(Now()) + gm->timeAfterCreateToPreventSurfaceCollision);
  }
  EXPECT_GT(firstComponents.size(), 15u) << "orientations differ";
}

TEST_F(BeadSpawnTest, ASkinObjectWithoutRecordIsMadeFromTheFirstRecordsTemplate) {
  // Both values are copied out before pop_back, since a reference to the last record would dangle
  // after it. The content needs at least two skin records, or the missing one would also be the
  // first.
  const SkinObject first = gm->skinObjects.front().skinObject;
  const SkinObject missing = gm->skinObjects.back().skinObject;
  gm->skinObjects.pop_back();
  // No level is loaded in this test, so the board that a load would choose is set by hand.
  gm->board = gm->boards.front();
  gm->DropSkinObjectAtPoint({0, 3, 5}, missing);
  ASSERT_EQ(gm->balls.size(), 1u);
  EXPECT_TRUE(gm->balls[0]->isSkinObject);
  EXPECT_EQ(gm->balls[0]->skinObject, first);
  ASSERT_EQ(gm->skinObjectLists.size(), 1u);
  EXPECT_EQ(gm->skinObjectLists[0].skinObject, first);
}

// Two clocks are at work. The hand-over counts real seconds and comes between 0.98 and 1.03 s
// though the time scale is 0, while the tube's drop runs on game time and stays at its upper end,
// 16, until the scale is 1 again. The last 0.55 s then cover the half-second drop to 6.
TEST_F(BeadSpawnTest, HandOverComesAfterOneRealSecondEvenAtTimeScaleZero) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 40));
  engine.SetTimeScale(0);
  RunSeconds(0.98);
  EXPECT_FALSE(gm->gameInProgress);
  RunSeconds(0.05);
  EXPECT_TRUE(gm->gameInProgress);
  EXPECT_TRUE(Tube().GetGameObject().IsActiveSelf());
  EXPECT_NEAR(Tube().GetTransform().GetPosition().y, 16.0f, 1e-3f) << "waits above at scale 0";
  engine.SetTimeScale(1);
  RunSeconds(0.55);
  EXPECT_NEAR(Tube().GetTransform().GetPosition().y, 6.0f, 1e-3f);
}

TEST_F(BeadSpawnTest, ALevelLoadedWhileAStoppedClockHoldsTheTubesDropGetsTheTubeAtItsHeight) {
  const LevelController level = MakeLevel({kRed, kBlue}, 4, 40);
  LoadLevel(level);
  RunSeconds(1.2);  // the tube drops from 1 s to 1.5 s
  ASSERT_GT(Tube().GetTransform().GetPosition().y, 6.5f);
  gm->OnHideGame(false);  // the host hides the game: the game's clock stops mid-drop
  ResetLevel();
  LoadLevel(level);
  // The second level's hand-over counts real time and falls due in these 1.5 s, while the first
  // level's drop is still held by the stopped clock. The tube's resting height must not be taken
  // from where that drop was halted.
  RunSeconds(1.5);
  gm->OnHideGame(true);
  RunSeconds(1);
  EXPECT_NEAR(Tube().GetTransform().GetPosition().y, 6.0f, 1e-3f) << "within the beads' reach";
  ResetLevel();
  // A third load shows that no wrong height was kept for the levels that follow.
  LoadLevel(level);
  RunSeconds(1.6);
  EXPECT_NEAR(Tube().GetTransform().GetPosition().y, 6.0f, 1e-3f) << "and so in every later level";
}

TEST_F(BeadSpawnTest, ProgressStartsEmptyWithBeadsAlreadyHome) {
  GameObject* container = engine.GetScene().CreateObject("ProgressContainer");
  // The container starts hidden, and the fill is set to 0.7 below, so the final checks can pass
  // only if the hand-over shows the one and clears the other.
  container->SetActive(false);
  gm->ProgressContainer = container;
  gm->progressFillImage = container->AddComponent<Image>();
  gm->progressFillImage->SetFillAmount(0.7f);
  gm->TapToStartText = container->AddComponent<Text>();
  LoadLevel(BundledContent().levels.at(0));
  RunSeconds(1.05);
  ASSERT_TRUE(gm->gameInProgress);
  // The level must start with some beads home; otherwise an empty bar would say nothing about
  // leaving them out.
  EXPECT_GT(gm->startingProgressRange, 0);
  EXPECT_EQ(gm->startingProgressRange, gm->CalculatedNumberOfBallsHome());
  EXPECT_EQ(gm->progressFillImage->GetFillAmount(), 0.0f);
  EXPECT_TRUE(container->IsActiveSelf());
  EXPECT_EQ(gm->TapToStartText->GetText(), "点击开始游戏");
}

TEST_F(BeadSpawnTest, ALevelLoadedWithinTheSecondGetsOnlyItsOwnHandOver) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 10));
  RunSeconds(0.5);
  ResetLevel();
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 10));
  // Now 1.1 s after the first load but only 0.6 s after the second: a hand-over left over from the
  // first level would already have fired at 1 s.
  RunSeconds(0.6);
  EXPECT_FALSE(gm->gameInProgress) << "the first level's hand-over must not start the second";
  RunSeconds(0.5);
  EXPECT_TRUE(gm->gameInProgress);
}

TEST_F(BeadSpawnTest, KinematicTimerKeepsItsFirstEndAndLocksOnlyAboveTheCutOff) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 1));
  BallController& b = *gm->balls.front();
  RunSeconds(0.2);
  b.StartKinematicTimer();
  // The field holds the time at which the timer ends, 0.75 s after it was started, and goes back
  // to 0 once the bead locks. Starting the timer again while it runs must not push that end back.
  const float end = b.kinematicStartTime;
  EXPECT_FLOAT_EQ(end, static_cast<float>(Now()) + 0.75f);
  RunSeconds(0.1);
  b.StartKinematicTimer();
  EXPECT_EQ(b.kinematicStartTime, end);

  Transform& tube = Tube().GetTransform();
  const float y = b.GetTransform().GetPosition().y;
  // The height of the given point is the cut-off, and the bead must be strictly above it. No frame
  // runs between the two calls, so the bead's own height y stays exact: y itself does not lock it,
  // y - 0.01 does.
  b.SetKinematic(&tube, {0, y, 0});
  EXPECT_FALSE(b.isKinematic) << "at exactly the cut-off height";
  b.SetKinematic(&tube, {0, y - 0.01f, 0});
  EXPECT_TRUE(b.isKinematic);
  EXPECT_EQ(b.kinematicStartTime, 0);
  EXPECT_TRUE(b.GetBody()->IsKinematic());
  EXPECT_EQ(b.GetTransform().GetParent(), &tube);
  // Releasing the bead gives its body back to physics but leaves it under the tube, so a caller
  // that wants it elsewhere must set the parent itself.
  b.SetNonKinematic();
  EXPECT_FALSE(b.isKinematic);
  EXPECT_FALSE(b.GetBody()->IsKinematic());
  EXPECT_EQ(b.GetTransform().GetParent(), &tube) << "the parent is not changed";
}

TEST_F(BeadSpawnTest, HighlightFlashesThePlainBeadAndReturnsToItsColor) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 1));
  BallController& b = *gm->balls.front();
  b.GetBody()->SetIsKinematic(true);  // held above the compartment, so no flash on landing
  const BallColorScheme& scheme = gm->ballColorSchemes[static_cast<std::size_t>(b.ballColor)];
  const Color shared = scheme.BallColorMaterial->mainColor;  // a value, not the material
  b.BallHighlightColor = {1, 0, 1, 1};
  b.HighlightBall();
  EXPECT_EQ(b.mesh->GetMaterial().mainColor, (Color{1, 0, 1, 1}));
  EXPECT_EQ(scheme.BallColorMaterial->mainColor, shared) << "the shared material is not tinted";
  for (BallController* other : gm->balls) {
    if (other == &b || other->ballColor != b.ballColor) continue;
    EXPECT_EQ(other->mesh->GetMaterial().mainColor, shared) << "a bead of the same color stays";
  }
  // The flash is still fading at 0.25 s and must be over by 0.55 s.
  RunSeconds(0.25);
  EXPECT_NE(b.mesh->GetMaterial().mainColor, scheme.BallColorMaterial->mainColor);
  RunSeconds(0.3);
  EXPECT_EQ(b.mesh->GetMaterial().mainColor, scheme.BallColorMaterial->mainColor);
}

TEST_F(BeadSpawnTest, HighlightOfASkinBeadFlashesItsMainAndEmissionColors) {
  gm->board = gm->boards.front();
  gm->DropSkinObjectAtPoint({0, 3, 5}, gm->skinObjects.front().skinObject);
  BallController& b = *gm->balls.front();
  b.enableEmissionHighlight = true;
  b.enableMainColorHighlight = true;
  // The flash doubles the emission, alpha included: blue goes from 0.3 to 0.6 and alpha from 0.5
  // to 1. The main color goes to plain white instead.
  b.defaultEmissionColor = {0.2f, 0.1f, 0.3f, 0.5f};
  b.defaultMainColor = {0.4f, 0.5f, 0.6f, 1};
  b.HighlightBall();
  // Held by reference, so the checks after the wait read the same material once the flash has run
  // out.
  Material& m = b.GetActiveRenderer()->GetMaterial();
  EXPECT_EQ(m.mainColor, Color::White());
  EXPECT_NEAR(m.emissionColor.a, 1.0f, 1e-6f);
  EXPECT_NEAR(m.emissionColor.b, 0.6f, 1e-6f);
  RunSeconds(0.55);
  EXPECT_EQ(m.mainColor, b.defaultMainColor);
  EXPECT_EQ(m.emissionColor, b.defaultEmissionColor);
}

TEST_F(BeadSpawnTest, TheFirstLevelsBeadsSettleInsideTheCompartmentsWithinASecond) {
  for (int levelIndex : {0, 1, 2, 3, 4}) {
    ResetLevel();
    LoadLevel(BundledContent().levels.at(static_cast<std::size_t>(levelIndex)));
    RunSeconds(1.0);
    // CompartmentAt looks at x and z only, which is why the height is tested apart. Each
    // comparison adds 0 or 1 to its count.
    int outside = 0, moving = 0;
    for (BallController* b : gm->balls) {
      const Vec3 p = b->GetTransform().GetPosition();
      // Disabled compartments receive beads too but do not mark them: test the footprint.
      outside += CompartmentAt(p) < 0 || p.y < 0 || p.y > 1.5f;
      moving += b->GetBody()->GetVelocity().Length() > 1.0f;
    }
    EXPECT_EQ(outside, 0) << "level " << levelIndex;
    // A few beads may still roll slowly along a wall.
    EXPECT_LE(moving, static_cast<int>(gm->balls.size()) / 10) << "level " << levelIndex;
  }
}

}  // namespace
}  // namespace mb::test
