// A new player who does what the guide's hand shows, through the pointer only: the hint
// always says what the hand shows, and each gesture shown does something on the board. The
// hand presses beside the tube and glides as far as to a bead of its color while there are
// loose ones (the hint: drag onto the beads), to the compartment of its color while it holds
// some (the hint: let go there), and with the tube's color all home it taps the button of a
// color that still needs beads (the hint: pick a color).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AllocationCount.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/ui/GuideHandController.h"
#include "src/ui/Guide_scr.h"
#include "tests/game/StartupFixture.h"
#include "tests/support/BoardOnScreen.h"

namespace mb {
// Failure messages name the screen instead of its bytes.
inline void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }
}  // namespace mb

namespace mb::test {
namespace {

const std::string kPickColor = "点击按钮选择颜色";
const std::string kGather = "拖动磁铁，让光圈罩住同色珠子";
const std::string kDrop = "松开手指，珠子落进同色格子";

class GuideFollowTest : public StartupFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    Start(GameOptions{.screen = GetParam()});
    RunSeconds(1.2);  // the level is handed over
    Tap("TapToStartImage");
    RunFrames(179);  // step 1 shows
  }
  /// From step 1, a release on the board and the frames up to step 2.
  void ReachStep2() {
    script.Tap({620, 1500});
    RunFrames(script.GetRemainingFrames() + 300);
  }

  GameObject& HandObject(int step) { return *Guide_scr::Instance->guideAnimations.at(static_cast<std::size_t>(step)); }
  std::string Hint(int step) {
    const Text* text = Guide_scr::Instance->guideImgs.at(static_cast<std::size_t>(step))->GetComponentInChildren<Text>(true);
    return text ? text->GetText() : "";
  }
  bool Shows(int step) { return HandObject(step).IsActiveInHierarchy(); }
  /// The fingertip at `seconds` into the hand's cycle.
  Vec2 Fingertip(int step, float seconds) {
    HandObject(step).GetComponent<GuideHandController>()->Pose(seconds);
    return HandObject(step).GetComponent<RectTransform>()->GetWorldCenter();
  }
  Vec2 PressPoint(int step) { return Fingertip(step, 0); }
  Vec2 GlideEnd(int step) {
    return Fingertip(step, HandObject(step).GetComponent<GuideHandController>()->GetCycleSeconds() - 0.001f);
  }
  /// Frames enough for the hand to start its cycle again, reading what it shows anew.
  void AWholeCycle() { RunSeconds(HandObject(1).GetComponent<GuideHandController>()->GetCycleSeconds() + 0.1); }

  Vec2 OnScreen(Vec3 world) {
    const Canvas* canvas = HandObject(0).GetComponent<RectTransform>()->GetRootCanvas();
    return Game().mainCamera->WorldToScreenPoint(world, canvas->GetScreenSize());
  }
  MagTubeController& Tube() { return *Game().magTube; }
  Vec2 TubeOnScreen() { return OnScreen(Tube().GetTransform().GetPosition()); }
  HomeCompartmentController& CompartmentOf(BallColor color) {
    for (HomeCompartmentController* home : Game().board->homeCompartments) {
      if (home->homeEnabled && home->ballColor == color) return *home;
    }
    ADD_FAILURE() << "no compartment of " << BallColorName(color);
    return *Game().board->homeCompartments.at(0);
  }
  /// Below the board, or carried back over it.
  static bool OnItsWayBack(const BallController& bead) { return bead.belowBoardSince >= 0 || bead.ballIsReturningToBoard; }
  int Loose(BallColor color) {
    return static_cast<int>(std::count_if(Game().balls.begin(), Game().balls.end(), [color](const BallController* b) {
      return !b->isHome && !b->captured && !OnItsWayBack(*b) && b->ballColor == color;
    }));
  }
  /// Where the tube shows when it hovers right over `world`: the tube travels at its own
  /// height, and the camera, looking down at a slant, shows it well off the floor below it.
  Vec2 TubeOnScreenOver(Vec3 world) {
    return OnScreen({world.x, Tube().GetTransform().GetPosition().y, world.z});
  }
  /// Screen pixels from `point`, where the tube's picture is led, to the tube's picture over
  /// the nearest loose bead of the tube's color (on the board: one on its way back from
  /// beside it is not there to gather).
  float ToNearestLooseBead(Vec2 point) {
    float nearest = 1e9f;
    for (const BallController* bead : Game().balls) {
      if (bead->isHome || bead->captured || OnItsWayBack(*bead) || !Tube().Matches(*bead)) continue;
      nearest = std::min(nearest, (TubeOnScreenOver(bead->GetTransform().GetPosition()) - point).Length());
    }
    return nearest;
  }

  /// With the pointer down, moves it a frame at a time until the tube shows at `target`, as
  /// a player's eye steers a finger (the tube travels by the finger's moves, not to it).
  void SteerTubeTo(Vec2 target) {
    for (int frame = 0; frame < 240; ++frame) {
      const Vec2 gap = target - TubeOnScreen();
      if (gap.Length() < 3) return;
      const float step = std::min(gap.Length() * 0.5f, 25.0f);
      pointer_ = pointer_ + gap * (step / gap.Length());
      script.MoveTo(pointer_);
      RunFrames(1);
    }
    ADD_FAILURE() << "the tube never got to where the hand led";
  }
  /// Where the tube shows once it has made the hand's glide (the tube travels by the
  /// finger's moves, so the glide, not the point of the press, tells where it goes).
  Vec2 WhereTheHandTakesTheTube(int step) { return TubeOnScreen() + GlideEnd(step) - PressPoint(step); }
  /// Presses where the hand presses, steers the tube as far as it glides, and keeps holding.
  void PressAndGlideAsTheHandShows(int step) {
    const Vec2 press = PressPoint(step), target = WhereTheHandTakesTheTube(step);
    pointer_ = press;
    script.MoveTo(press).Press(press);
    RunFrames(2);
    SteerTubeTo(target);
  }
  void Release() {
    script.Release();
    RunFrames(1);
  }

  /// The step's hint says what its hand shows, and the hand shows something there.
  void ExpectHintAgreesWithHand(int step) {
    const std::string hint = Hint(step);
    const Vec2 press = PressPoint(step), end = GlideEnd(step);
    if (hint == kPickColor) {
      const Rect button = CurrentLayout().buttons.at(1)->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
      EXPECT_TRUE(button.Contains(end)) << "step " << step << ": the hand taps beside the other color's button";
      EXPECT_LT((end - press).Length(), 1.0f) << "step " << step << ": a tap, not a glide";
      return;
    }
    const Vec2 target = WhereTheHandTakesTheTube(step);
    if (hint == kGather) {
      EXPECT_LT(ToNearestLooseBead(target), 3.0f) << "step " << step << ": the hand leads to no loose bead";
    } else if (hint == kDrop) {
      EXPECT_TRUE(Tube().HoldsBeads()) << "step " << step << ": let go with nothing in the tube";
      const HomeCompartmentController& own = CompartmentOf(Tube().ballColor);
      for (const HomeCompartmentController* home : Game().board->homeCompartments) {
        if (home == &own || !home->homeEnabled) continue;
        EXPECT_LT((target - TubeOnScreenOver(own.GetTransform().GetPosition())).Length(),
                  (target - TubeOnScreenOver(home->GetTransform().GetPosition())).Length())
            << "step " << step << ": the hand leads to another color's compartment";
      }
    } else {
      ADD_FAILURE() << "step " << step << ": a hint of no step: " << hint;
    }
  }

  /// Drops every bead of `color` still out, but `except`, over its own compartment, as
  /// carries would.
  void SendHome(BallColor color, const BallController* except = nullptr) {
    HomeCompartmentController& home = CompartmentOf(color);
    for (BallController* bead : Game().balls) {
      if (bead->isHome || bead->ballColor != color || bead == except) continue;
      bead->GetTransform().SetPosition(home.getNextDropPointPosition(1.2f));
      bead->GetBody()->SetVelocity(Vec3::Zero());
    }
    RunSeconds(1.5);
    if (!except) {
      ASSERT_EQ(home.TextCount->GetText(), "100%");
    }
  }

  /// Along step `step`'s glide, the hand's picture covers neither the tube (moving with the
  /// finger, as far along as the hand) nor what lies in `alsoInSight`.
  void ExpectHandLeavesInSight(int step, const Rect& tube, const std::vector<Rect>& alsoInSight = {}) {
    const RectTransform* picture =
        HandObject(step).GetTransform().GetChild(1)->GetGameObject().GetComponent<RectTransform>();
    ASSERT_EQ(picture->GetGameObject().GetName(), "Picture");
    auto* hand = HandObject(step).GetComponent<GuideHandController>();
    const Vec2 travel = GlideEnd(step) - PressPoint(step);
    for (float share = 0; share <= 1.001f; share += 0.25f) {
      SCOPED_TRACE(std::to_string(static_cast<int>(share * 100)) + "% of the glide");
      hand->Pose(hand->pressSeconds + share * hand->moveSeconds);
      const Rect at = picture->GetWorldRect();
      const Rect tubeNow{tube.x + travel.x * share, tube.y + travel.y * share, tube.width, tube.height};
      EXPECT_FALSE(Overlap(at, tubeNow)) << "the hand covers the tube";
      for (const Rect& watched : alsoInSight) {
        EXPECT_FALSE(Overlap(at, watched)) << "the hand covers what the player watches";
      }
    }
  }

  Vec2 pointer_;
};

// The last step's hand, followed from the moment it shows: drag onto the beads, carry them
// to their compartment and let go, again and again, until the tube's color is all home; then
// it taps the other color's button, and that tap (the second button) ends the guide.
TEST_P(GuideFollowTest, AFollowerOfTheLastHandSortsTheTubesColorAndIsLedToTheOtherButton) {
  ReachStep2();
  ASSERT_TRUE(Shows(2));
  const BallColor first = Tube().ballColor;
  HomeCompartmentController& home = CompartmentOf(first);
  int strokes = 0;
  for (; strokes < 30 && Hint(2) != kPickColor; ++strokes) {
    ExpectHintAgreesWithHand(2);
    ASSERT_EQ(Hint(2), kGather) << "with nothing in the tube";
    PressAndGlideAsTheHandShows(2);
    RunSeconds(1);  // over the beads, while they rise
    ASSERT_TRUE(Tube().HoldsBeads()) << "the hand led the tube over nothing it lifts";
    AWholeCycle();
    ExpectHintAgreesWithHand(2);
    if (Hint(2) == kGather) {  // more of them left: on to the next while holding
      Release();
      AWholeCycle();
      continue;
    }
    ASSERT_EQ(Hint(2), kDrop);
    const int homeBefore = home.ballsHomeCount;
    SteerTubeTo(WhereTheHandTakesTheTube(2));
    Release();
    RunSeconds(1.5);  // the beads fall and settle
    EXPECT_GT(home.ballsHomeCount, homeBefore) << "letting go where the hand led sent nothing home";
    AWholeCycle();
  }
  ASSERT_EQ(Hint(2), kPickColor) << "after " << strokes << " strokes";
  EXPECT_EQ(home.TextCount->GetText(), "100%");
  ExpectHintAgreesWithHand(2);
  const Vec2 tap = GlideEnd(2);
  script.MoveTo(tap).Tap(tap);
  RunFrames(3);
  EXPECT_NE(Tube().ballColor, first) << "the tap where the hand taps changed no color";
  EXPECT_FALSE(Shows(2)) << "the second color button ends the guide";
}

// Step 1's hand and hint in each state of the tube's color: loose beads, some held with
// more loose, the last ones held, all home.
TEST_P(GuideFollowTest, TheSecondHandShowsWhatHelpsWithTheTubesColor) {
  ASSERT_TRUE(Shows(1));
  const BallColor first = Tube().ballColor;
  AWholeCycle();
  EXPECT_EQ(Hint(1), kGather);
  ExpectHintAgreesWithHand(1);

  PressAndGlideAsTheHandShows(1);
  RunSeconds(1);
  ASSERT_TRUE(Tube().HoldsBeads());
  AWholeCycle();
  EXPECT_EQ(Hint(1), Loose(first) > 0 ? kGather : kDrop);
  ExpectHintAgreesWithHand(1);
  Release();  // the second countdown starts: step 1 shows 300 frames more

  SendHome(first);  // every bead of the tube's color home: nothing of it to carry
  AWholeCycle();
  ASSERT_TRUE(Shows(1));
  EXPECT_EQ(Hint(1), kPickColor);
  ExpectHintAgreesWithHand(1);
  const Vec2 tap = GlideEnd(1);
  script.MoveTo(tap).Tap(tap);
  RunFrames(3);
  EXPECT_NE(Tube().ballColor, first) << "the tap where the hand taps changed no color";
}

// A bead that fell off the board is on its way back (it falls beside the board a moment, then
// flies back over it): while it is, it is not there to gather, and with the rest of the
// tube's color home the hand taps the other color's button instead of leading the tube off
// the board to it.
TEST_P(GuideFollowTest, ABeadOnItsWayBackIsNotLedTo) {
  ASSERT_TRUE(Shows(1));
  const BallColor first = Tube().ballColor;
  BallController* straying = nullptr;
  for (BallController* bead : Game().balls) {
    if (!bead->isHome && bead->ballColor == first) straying = bead;
  }
  ASSERT_NE(straying, nullptr);
  SendHome(first, straying);
  straying->GetTransform().SetParent(nullptr);
  straying->GetTransform().SetPosition({9, 2, 0});  // beside the board, over the floor
  straying->GetBody()->SetVelocity(Vec3::Zero());
  for (int frame = 0; frame < 60 && !OnItsWayBack(*straying); ++frame) RunFrames(1);
  ASSERT_TRUE(OnItsWayBack(*straying)) << "it never left the board";
  AWholeCycle();  // the hand has read the board again
  ASSERT_TRUE(OnItsWayBack(*straying)) << "back too soon for the test";
  ASSERT_TRUE(Shows(1));
  EXPECT_EQ(Hint(1), kPickColor);
  ExpectHintAgreesWithHand(1);
}

// The hands read the board at each press, and every frame while they tap a button: no
// frame of theirs allocates, gliding or tapping.
TEST_P(GuideFollowTest, TheHandsAllocateNothingPerFrame) {
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  AWholeCycle();
  ASSERT_EQ(Hint(1), kGather);
  std::uint64_t before = GetAllocationCount();
  AWholeCycle();
  EXPECT_EQ(GetAllocationCount() - before, 0u) << "gliding to the beads";
  SendHome(Tube().ballColor);
  AWholeCycle();
  ASSERT_EQ(Hint(1), kPickColor);
  before = GetAllocationCount();
  AWholeCycle();
  EXPECT_EQ(GetAllocationCount() - before, 0u) << "tapping the other color's button";
}

/// The box round the tube's model on the screen: its glass and cap, from its foot at the
/// pivot up to its top.
Rect TubeScreenBox(const MagTubeController& tube, Scene& scene, Vec2 screen) {
  const CameraView view = FindCameraView(scene, screen.x / screen.y);
  const Transform& t = tube.GetTransform();
  constexpr float kRadius = 0.75f, kTop = 3.2f;
  std::array<Vec2, 8> corners;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 local{i & 1 ? kRadius : -kRadius, i & 2 ? kTop : 0, i & 4 ? kRadius : -kRadius};
    corners[i] = OnScreen(view, t.TransformPoint(local), screen);
  }
  return Around(corners);
}

// While the tube carries, the hand that leads it to its compartment covers neither the tube
// (its beads and its count) nor that compartment's percentage, where the player watches the
// beads come home: not at its press, not at its glide's end, not on the way.
TEST_P(GuideFollowTest, TheCarryingHandLeavesTheTubeAndThePercentageInSight) {
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Open(FontFile{}, error)) << error;
  ReachStep2();
  PressAndGlideAsTheHandShows(2);
  RunSeconds(1);
  ASSERT_TRUE(Tube().HoldsBeads());
  AWholeCycle();
  ASSERT_EQ(Hint(2), kDrop);
  const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  const HomeCompartmentController& home = CompartmentOf(Tube().ballColor);
  home.TextCount->SetText("100%");  // the widest it gets
  const Rect percentage = TextScreenBox(font, *home.TextCount, engine->GetScene(), screen);
  ExpectHandLeavesInSight(2, TubeScreenBox(Tube(), engine->GetScene(), screen), {percentage});
}

// The hand that leads the empty tube onto its beads leaves the tube in sight too: the
// player sees what is to be pressed and dragged, not a glove over it.
TEST_P(GuideFollowTest, TheGatheringHandLeavesTheTubeInSight) {
  AWholeCycle();
  ASSERT_EQ(Hint(1), kGather);
  const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  ExpectHandLeavesInSight(1, TubeScreenBox(Tube(), engine->GetScene(), screen));
  // Pressed where the hand presses and steered as far as it glides, the tube still gathers.
  PressAndGlideAsTheHandShows(1);
  RunSeconds(1);
  EXPECT_TRUE(Tube().HoldsBeads()) << "the hand led the tube over nothing it lifts";
}

// A phone, a tablet (buttons at half scale) and a landscape window.
INSTANTIATE_TEST_SUITE_P(OnEachScreen, GuideFollowTest,
                         ::testing::Values(Screen{1242, 2688}, Screen{1536, 2048}, Screen{1600, 900}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
}  // namespace mb::test
