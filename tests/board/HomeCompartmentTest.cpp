// Compartments counting beads in and out, percentages, totals and completion, the board's
// set-up and rotation, and the return of escaped beads.

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/core/ColorContrast.h"
#include "engine/ui/TextMesh.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

using HomeCompartmentTest = BoardFixture;
constexpr BallColor kRed = BallColor::Red, kBlue = BallColor::Blue, kGreen = BallColor::Green,
                    kYellow = BallColor::Yellow;

TEST(PercentTextTest, RoundsHalfToEvenAndKeeps100ForEveryBead) {
  struct Case {
    int home, total;
    const char* text;
  };
  const Case cases[] = {{13, 25, "52%"}, {1, 8, "12%"},   {3, 8, "38%"},   {27, 200, "14%"},
                        {199, 200, "99%"}, {200, 200, "100%"}, {0, 5, "0%"}, {1, 3, "33%"},
                        {2, 3, "67%"},     {0, 0, "0%"}};
  for (const Case& c : cases) {
    EXPECT_EQ(HomeCompartmentController::PercentText(c.home, c.total), c.text)
        << c.home << " of " << c.total;
  }
}

/// Moves a bead (as the physics would) to a world point and lets a step notice it.
void Teleport(BallController& b, Vec3 p) {
  b.GetTransform().SetPosition(p);
  b.GetBody()->SetVelocity({});
}

TEST_F(HomeCompartmentTest, CountsMatchingBeadsInAndOutAndMarksOthersOnly) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 9));  // "Pair": red at z = +5, blue at z = -5
  RunSeconds(1.2);
  HomeCompartmentController& red = Home(0);
  int redHome = 0;
  for (BallController* b : gm->balls) {
    EXPECT_TRUE(b->isInAHomeCompartment);
    EXPECT_EQ(b->isHome, CompartmentAt(b->GetTransform().GetPosition()) ==
                             (b->ballColor == kRed ? 0 : 1));
    redHome += b->isHome && b->ballColor == kRed;
  }
  EXPECT_EQ(red.ballsHomeCount, redHome);
  EXPECT_EQ(red.TextCount->GetText(),
            HomeCompartmentController::PercentText(redHome, BeadsOfColor(kRed)));

  // A home red bead taken out of its compartment is counted out.
  BallController* homeBead = nullptr;
  for (BallController* b : gm->balls) {
    if (b->isHome && b->ballColor == kRed) homeBead = b;
  }
  ASSERT_NE(homeBead, nullptr);
  homeBead->GetBody()->SetIsKinematic(true);
  Teleport(*homeBead, {0, 8, 5});
  RunSeconds(0.1);
  EXPECT_FALSE(homeBead->isHome);
  EXPECT_FALSE(homeBead->isInAHomeCompartment);
  EXPECT_EQ(red.ballsHomeCount, redHome - 1);

  // Put into the blue compartment it is only marked; put back home it counts again.
  Teleport(*homeBead, {0, 0.7f, -5});
  RunSeconds(0.1);
  EXPECT_TRUE(homeBead->isInAHomeCompartment);
  EXPECT_FALSE(homeBead->isHome);
  EXPECT_EQ(red.ballsHomeCount + Home(1).ballsHomeCount, gm->CalculatedNumberOfBallsHome());
  fakes.haptics.GetLog().Clear();
  Teleport(*homeBead, {0, 8, 5});
  RunSeconds(0.1);
  Teleport(*homeBead, {0, 0.7f, 5});
  RunSeconds(0.1);
  EXPECT_TRUE(homeBead->isHome);
  EXPECT_EQ(red.ballsHomeCount, redHome);
  EXPECT_EQ(Haptics("LightImpact"), 1);
}

TEST_F(HomeCompartmentTest, CompletionNeedsEveryBeadAndCallsGameCompleteAfterOneRealSecond) {
  GameObject* celebration = engine.GetScene().CreateObject("WinCelebration");
  celebration->SetActive(false);
  gm->WinCelebration = celebration;
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 100));
  RunSeconds(1.1);
  fakes.haptics.GetLog().Clear();
  // Count by hand: 100 of 101 home leaves the level running.
  Home(0).ballsHomeCount = 100;
  Home(1).ballsHomeCount = 0;
  Home(1).SetBallsHomeCount(0);
  EXPECT_EQ(gm->totalBallsHome, 100);
  EXPECT_FALSE(celebration->IsActiveSelf());
  Home(1).SetBallsHomeCount(1);
  EXPECT_TRUE(celebration->IsActiveSelf());
  EXPECT_EQ(Haptics("Failure"), 1);
  engine.SetTimeScale(0);  // the wait runs in real time
  RunSeconds(0.95);
  EXPECT_FALSE(gm->levelComplete);
  RunSeconds(0.1);
  EXPECT_TRUE(gm->levelComplete);
}

TEST_F(HomeCompartmentTest, ACompletionScheduledForOneLevelNeverCompletesTheNextOne) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 3));
  RunSeconds(1.1);
  Home(0).ballsHomeCount = 4;
  Home(1).SetBallsHomeCount(0);
  ASSERT_EQ(gm->totalBallsHome, 4);
  RunSeconds(0.5);
  // The player closes the skins panel: the level reloads within the second.
  ResetLevel();
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 3));
  RunSeconds(1.0);
  EXPECT_FALSE(gm->levelComplete);
}

TEST_F(HomeCompartmentTest, ProgressBarRunsFromTheBeadsHomeAtTheStartToAll) {
  GameObject* bar = engine.GetScene().CreateObject("Progress");
  gm->progressFillImage = bar->AddComponent<Image>();
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 100));
  gm->startingProgressRange = 10;
  struct Case {
    int home;
    float fill;
  };
  for (const Case& c : {Case{10, 0}, Case{55, 45.0f / 91}, Case{101, 1}, Case{5, 0}}) {
    Home(0).ballsHomeCount = c.home;
    Home(1).SetBallsHomeCount(0);
    EXPECT_FLOAT_EQ(gm->progressFillImage->GetFillAmount(), c.fill) << c.home;
  }
  gm->startingProgressRange = 101;
  Home(1).SetBallsHomeCount(0);
  EXPECT_EQ(gm->progressFillImage->GetFillAmount(), 0.0f) << "equal bounds";
}

TEST_F(HomeCompartmentTest, AnExcludedColorIsLeftOutByPositionNotByValue) {
  // Red twice; only its second place is excluded, so red is still played in the first.
  LevelController level = MakeLevel({kRed, kBlue, kRed}, 0, 20);
  level.colorIndexesToExclude = {2};
  LoadLevel(level);
  EXPECT_EQ(gm->finalColorsInLevel, (std::vector<BallColor>{kRed, kBlue}));
  EXPECT_TRUE(Home(0).homeEnabled);
  EXPECT_EQ(Home(0).ballColor, kRed);
  EXPECT_TRUE(Home(1).homeEnabled);
  EXPECT_FALSE(Home(2).homeEnabled);
  EXPECT_EQ(Tube().ballColor, kRed);
  EXPECT_GT(BeadsOfColor(kRed), 0);
  EXPECT_GT(BeadsOfColor(kBlue), 0);
}

TEST_F(HomeCompartmentTest, BoardSetUpEnablesDisablesAndHidesCompartments) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen}, 0, 20);  // four compartments
  level.colorIndexesToExclude = {1};
  level.boardColor = {0.2f, 0.3f, 0.4f, 1};
  gm->enableTransparentDividers = true;
  LoadLevel(level);
  EXPECT_TRUE(Home(0).homeEnabled);
  EXPECT_EQ(Home(0).ballColor, kRed);
  EXPECT_EQ(Home(0).TextCount->GetText(), "0%");
  EXPECT_EQ(Home(0).colorMeshes[0]->GetSharedMaterial(),
            gm->ballColorSchemes[static_cast<std::size_t>(kRed)].BallColorMaterial);
  // The scheme's text color, mended where it would not read on the floor.
  const BallColorScheme& red = gm->ballColorSchemes[static_cast<std::size_t>(kRed)];
  EXPECT_EQ(Home(0).TextCount->GetColor(), ReadableOn(red.UIColor, red.BallColorMaterial->mainColor));
  // Disabled: the object and its trigger stay, meshes and text go.
  EXPECT_FALSE(Home(1).homeEnabled);
  EXPECT_TRUE(Home(1).GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Home(1).TextCount->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Home(1).colorMeshes[0]->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Home(2).ballColor, kGreen);
  // Hidden: no entry for it.
  EXPECT_FALSE(Home(3).GetGameObject().IsActiveSelf());
  EXPECT_EQ(Board().boardMeshes[0]->GetMaterial().mainColor, level.boardColor);
  EXPECT_EQ(Board().transparentMeshes[0]->GetSharedMaterial(), gm->transparentDividerMaterial);
  EXPECT_EQ(gm->ballDropPoints.size(), Board().DropPoints.size());

  // Beads in the disabled compartment are ignored.
  RunSeconds(1.2);
  for (BallController* b : gm->balls) {
    if (CompartmentAt(b->GetTransform().GetPosition()) == 1) {
      EXPECT_FALSE(b->isInAHomeCompartment);
    }
  }
  EXPECT_EQ(Home(1).ballsHomeCount, 0);
}

TEST_F(HomeCompartmentTest, TextsStayHiddenForAds) {
  gm->hideTextForAds = true;
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 5));
  EXPECT_FALSE(Home(0).TextCount->GetGameObject().IsActiveSelf());
  Board().HideCountTexts();
  EXPECT_FALSE(Home(1).TextCount->GetGameObject().IsActiveSelf());
}

TEST_F(HomeCompartmentTest, ARotatingBoardTurnsItsBeadsAndKeepsTextsUpright) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen, kYellow}, 3, 40);  // "Turntable"
  level.boardRotationSpeed = 30;
  LoadLevel(level);
  ASSERT_TRUE(Board().rotating);
  EXPECT_EQ(Board().rotationSpeed, 30);
  RunSeconds(1.0);
  EXPECT_NEAR(Board().GetTransform().GetEulerAngles().y, 30.0f, 0.6f);
  for (int n = 0; n < 4; ++n) {
    const Quat text = Home(n).TextCount->GetTransform().GetRotation();
    const Quat upright = Quat::Euler({60, 0, 0});
    EXPECT_NEAR(std::abs(text.x * upright.x + text.y * upright.y + text.z * upright.z +
                         text.w * upright.w),
                1.0f, 1e-4f);
  }
  int onBoard = 0;
  for (BallController* b : gm->balls) onBoard += b->GetTransform().GetParent() == &Board().GetTransform();
  EXPECT_EQ(onBoard, 41);
}

TEST_F(HomeCompartmentTest, SurfaceGraceTimeAndTheOneSecondWaitOfACollision) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 1));
  RunSeconds(1.1);
  BallController& b = *gm->balls.front();
  b.isInAHomeCompartment = false;
  b.PreventSurfaceCollisionForNSeconds(0.5f);
  RunSeconds(0.4);
  b.ReturnBallToBoard(1);
  EXPECT_FALSE(b.ballIsReturningToBoard) << "0.4 s after creation";
  RunSeconds(0.2);
  gm->dropPointCounter = 2;
  b.ReturnBallToBoard(1);
  EXPECT_TRUE(b.ballIsReturningToBoard);
  EXPECT_EQ(b.GetTransform().GetParent(), nullptr);
  engine.SetTimeScale(0);
  RunSeconds(1.02);  // the wait is real time
  engine.SetTimeScale(1);
  EXPECT_FALSE(b.collider->IsEnabled());
  EXPECT_TRUE(b.GetBody()->IsKinematic());
  EXPECT_EQ(gm->dropPointCounter, 3);
  RunSeconds(1.02);
  const Vec3 point = gm->ballDropPoints[2]->GetPosition();
  EXPECT_FALSE(b.ballIsReturningToBoard);
  EXPECT_TRUE(b.collider->IsEnabled());
  EXPECT_FALSE(b.GetBody()->IsKinematic());
  const Vec3 p = b.GetTransform().GetPosition();
  EXPECT_NEAR(p.x, point.x, 0.05f);
  EXPECT_NEAR(p.z, point.z, 0.05f);
  EXPECT_GT(p.y, 3.0f);  // it falls from height 4 from now on
}

TEST_F(HomeCompartmentTest, EscapedBeadsComeBackAtTheReturnPointsInTurn) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 2));
  gm->dropPointCounter = 6;  // 8 return points: 6, 7, then 0
  const std::size_t expected[] = {6, 7, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    BallController& b = *gm->balls[i];
    b.GetBody()->SetIsKinematic(true);
    gm->MoveEscapedBallBackToBoard(&b);
  }
  RunSeconds(1.01);
  for (std::size_t i = 0; i < 3; ++i) {
    const Vec3 p = gm->balls[i]->GetTransform().GetPosition();
    const Vec3 point = gm->ballDropPoints[expected[i]]->GetPosition();
    EXPECT_NEAR(p.x, point.x, 1e-3f);
    EXPECT_NEAR(p.z, point.z, 1e-3f);
    EXPECT_NEAR(p.y, 4.0f, 0.2f);
  }
}

// The return points turn with the board: an escaped bead comes back where its point is now.
TEST_F(HomeCompartmentTest, OnATurningBoardAnEscapedBeadComesBackWhereItsPointIsNow) {
  LevelController level = MakeLevel({kRed, kBlue, kGreen, kYellow}, 3, 30);  // the turntable
  level.boardRotationSpeed = 30;
  LoadLevel(level);
  ASSERT_TRUE(Board().rotating);
  const Vec3 atLoad = Board().DropPoints[2]->GetPosition();
  RunSeconds(3);  // 90 degrees on
  const Vec3 now = Board().DropPoints[2]->GetPosition();
  ASSERT_GT(std::hypot(now.x - atLoad.x, now.z - atLoad.z), 1.0f) << "the point has moved";
  BallController& b = *gm->balls.front();
  b.GetBody()->SetIsKinematic(true);
  gm->dropPointCounter = 2;
  gm->MoveEscapedBallBackToBoard(&b);
  const Vec3 when = Board().DropPoints[2]->GetPosition();
  engine.RunFrames(FramesFor(1.0) - 1);  // just before the move ends, while it is kinematic
  const Vec3 p = b.GetTransform().GetPosition();
  EXPECT_NEAR(p.x, when.x, 0.05f);
  EXPECT_NEAR(p.z, when.z, 0.05f);
}

TEST_F(HomeCompartmentTest, ABeadDroppedOffTheEdgeOntoTheSurfaceIsCarriedBack) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 30));  // enough beads not to complete the level
  RunSeconds(1.1);
  ASSERT_TRUE(gm->gameInProgress);
  BallController& b = *gm->balls.front();
  Teleport(b, {9, 2, 0});  // beside the board, above the floor surface
  b.GetTransform().SetParent(nullptr);
  RunSeconds(0.6);  // 8 units of fall at g = 100 take 0.4 s
  EXPECT_TRUE(b.ballIsReturningToBoard);
  EXPECT_FALSE(b.GetBody()->IsKinematic()) << "waits a second on the surface";
  RunSeconds(3.0);
  EXPECT_FALSE(b.ballIsReturningToBoard);
  const Vec3 p = b.GetTransform().GetPosition();
  EXPECT_GE(CompartmentAt(p), 0);
  EXPECT_LT(p.y, 1.5f);
  EXPECT_GT(p.y, 0.0f);
}

// An escaped bead comes back into a compartment, on every board: a return point over a
// divider dropped it onto the divider's top, where it lay between two compartments, in
// neither, until the player lifted it off.
TEST_F(HomeCompartmentTest, EveryReturnPointBringsABeadBackIntoACompartmentNotOntoADivider) {
  const BallColor colors[] = {kRed, kBlue, kGreen, kYellow, BallColor::Purple, BallColor::Orange};
  for (std::size_t n = 0; n < gm->boards.size(); ++n) {
    const BoardDef& def = BundledContent().boards.at(n);
    const std::size_t compartments = def.homeCompartments.size();
    LoadLevel(MakeLevel({colors, colors + compartments}, static_cast<int>(n), 40));
    RunSeconds(1.1);
    ASSERT_TRUE(gm->gameInProgress) << def.name;
    const std::size_t points = Board().DropPoints.size();
    ASSERT_LE(points, gm->balls.size());
    gm->dropPointCounter = 0;
    for (std::size_t i = 0; i < points; ++i) {
      // Side by side beside the board, above the floor surface: they land on it together
      // and come back at the return points in turn.
      BallController& b = *gm->balls[i];
      Teleport(b, {9, 2, -8 + 2.0f * static_cast<float>(i)});
      b.GetTransform().SetParent(nullptr);
    }
    RunSeconds(4);
    const Transform& board = Board().GetTransform();
    for (std::size_t i = 0; i < points; ++i) {
      const BallController& b = *gm->balls[i];
      EXPECT_FALSE(b.ballIsReturningToBoard) << def.name << ", return point " << i;
      const Vec3 p = board.InverseTransformPoint(b.GetTransform().GetPosition());
      for (const DividerDef& d : def.dividers) {
        const bool over = std::abs(p.x - d.position.x) < d.size.x / 2 + 0.4f &&
                          std::abs(p.z - d.position.z) < d.size.z / 2 + 0.4f;
        EXPECT_FALSE(over && p.y > d.position.y + d.size.y / 2)
            << def.name << ": the bead of return point " << i << " lies on a divider at (" << p.x
            << ", " << p.y << ", " << p.z << ")";
      }
    }
    ResetLevel();
  }
}

// No bead is lost for good, with a floor surface or without one: a bead that falls below
// the board comes back as an escaped bead does.
struct LostCase {
  const char* name;
  bool surface;
  Vec3 from;          ///< where the bead is put, at rest
  double firstGuard;  ///< seconds after the bead's creation at which it is put there
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostBeadTest : public HomeCompartmentTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostBeadTest, ABeadBelowTheBoardComesBack) {
  const LostCase c = GetParam();
  LevelController level = MakeLevel({kRed, kBlue}, 4, 30);  // enough beads not to complete
  level.enableSurface = c.surface;
  LoadLevel(level);
  BallController& b = *gm->balls.front();
  RunSeconds(c.firstGuard);
  Teleport(b, c.from);
  b.GetTransform().SetParent(nullptr);
  RunSeconds(4.0);  // falls, waits its guard out if young, is carried back and lands
  EXPECT_FALSE(b.ballIsReturningToBoard);
  const Vec3 p = b.GetTransform().GetPosition();
  EXPECT_GE(CompartmentAt(p), 0) << p.x << ", " << p.y << ", " << p.z;
  EXPECT_GT(p.y, 0.0f);
  EXPECT_LT(p.y, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LostBeadTest,
    ::testing::Values(LostCase{"OffTheEdgeWithoutASurface", false, {9, 2, 0}, 1.1},
                      LostCase{"ThroughTheFloorWithoutASurface", false, {0, -1.5f, 3}, 1.1},
                      LostCase{"ThroughTheFloorOntoTheSurface", true, {0, -1.5f, 3}, 1.1},
                      LostCase{"OntoTheSurfaceWhileYoung", true, {9, -5.4f, 0}, 0.1},
                      LostCase{"BeforePlayBegins", false, {0, -1.5f, 3}, 0.2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HomeCompartmentTest, BeadsInACompartmentAreNeverReturned) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 3));
  RunSeconds(1.1);
  BallController& b = *gm->balls.front();
  ASSERT_TRUE(b.isInAHomeCompartment);
  b.ReturnBallToBoard(0);
  EXPECT_FALSE(b.ballIsReturningToBoard);
}

TEST_F(HomeCompartmentTest, AResetClearsCountsAndGroupBindings) {
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 9));
  RunSeconds(1.2);
  ASSERT_NE(Home(0).ballList, nullptr);
  ResetLevel();
  EXPECT_EQ(Home(0).ballsHomeCount, 0);
  EXPECT_EQ(Home(0).ballList, nullptr);
  RunSeconds(0.1);  // destroyed beads leave no count behind
  EXPECT_EQ(gm->CalculatedNumberOfBallsHome(), 0);
}

// Every color scheme and every skin object: the percentage reads on its compartment's floor
// (a contrast of at least 4.5:1, the web's rule for text), and so does the rim round its
// digits, most of what a phone shows of them (large text's 3:1 on the floor as lit, a little
// less on its color; PercentageContrastTest measures it on the screen); over beads of other
// colors the rim is what lies behind the digits.
TEST_F(HomeCompartmentTest, ThePercentageReadsOnTheFloorOfEveryColorAndSkinObject) {
  LoadLevel(MakeLevel({BallColor::Red, BallColor::Blue}, 4));
  HomeCompartmentController& home = Home(0);
  auto floorColor = [&] { return home.colorMeshes.at(0)->GetSharedMaterial()->mainColor; };
  auto check = [&](const std::string& what) {
    EXPECT_GE(ContrastRatio(home.TextCount->GetColor(), floorColor()), kReadableContrast) << what;
    EXPECT_GT(home.TextCount->GetOutlineWidth(), 0);
    EXPECT_EQ(home.TextCount->GetOutlineColor().a, 1.0f);
    EXPECT_GE(ContrastRatio(home.TextCount->GetOutlineColor(), floorColor()), 2.7f) << what << ": the rim";
  };
  for (std::size_t c = 0; c < gm->ballColorSchemes.size(); ++c) {
    home.InitHomeCompartment(gm, SkinMode::Standard, static_cast<BallColor>(c), SkinObject::NonSkinObject, false);
    check(std::string(BallColorName(static_cast<BallColor>(c))));
  }
  for (const SkinObjectData& data : gm->skinObjects) {
    home.InitHomeCompartment(gm, SkinMode::Skin, BallColor::Red, data.skinObject, false);
    check("skin object " + std::to_string(static_cast<int>(data.skinObject)));
  }
}

// A wall never covers a percentage: on every board each text floats above the rim, the
// dividers and the compartments' walls, so from the camera above nothing of them is between.
TEST_F(HomeCompartmentTest, EveryPercentageFloatsAboveEveryWallOfItsBoard) {
  for (std::size_t b = 0; b < gm->boards.size(); ++b) {
    const BoardDef& def = BundledContent().boards.at(b);
    float wallTop = def.boundaryHeight;
    for (const DividerDef& d : def.dividers) wallTop = std::max(wallTop, d.position.y + d.size.y / 2);
    for (const CompartmentDef& c : def.homeCompartments) wallTop = std::max(wallTop, c.position.y + c.wallHeight);
    const BoardController& board = *gm->boards[b];
    const float floorY = board.GetTransform().GetPosition().y;
    for (const HomeCompartmentController* home : board.homeCompartments) {
      const float y = home->TextCount->GetTransform().GetPosition().y - floorY;
      EXPECT_GE(y, wallTop + 0.5f) << def.name;
    }
  }
}

}  // namespace
}  // namespace mb::test
