// The camera frames every board of the content on a tall phone, a 3:4 tablet and a 16:9
// landscape screen: the board's corners (all round the circle a turning board sweeps) and
// the tube anywhere in its travel over them project onto the screen, below the level title and the
// progress bar, above the color buttons and clear of the corner buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/Image.h"
#include "src/board/BoardController.h"
#include "src/game/CameraFramingController.h"
#include "src/game/Progress.h"
#include "src/ui/Guide_scr.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

class CameraFramingTest : public StartupFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  Vec2 Project(Vec3 world) {
    const Camera& camera = *Game().mainCamera;
    const Vec3 local = camera.GetTransform().InverseTransformPoint(world);
    EXPECT_GT(local.z, camera.nearClip) << "in front of the camera";
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    const ScreenCase& s = GetParam();
    const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    const float x = local.x / (local.z * tanHalf * aspect);
    const float y = local.y / (local.z * tanHalf);
    return {(x + 1) * 0.5f * static_cast<float>(s.width), (y + 1) * 0.5f * static_cast<float>(s.height)};
  }
  /// The board's rim and floor corners, all round the circle a turning board sweeps.
  std::vector<Vec3> BoardCorners(const BoardDef& boardDef) {
    std::vector<Vec3> points;
    const Vec3 center = Game().board->GetTransform().GetPosition();
    const float hx = boardDef.size.x / 2 + boardDef.boundaryThickness;
    const float hz = boardDef.size.y / 2 + boardDef.boundaryThickness;
    const int turns = boardDef.rotating ? 24 : 1;
    for (int i = 0; i < turns; ++i) {
      const Quat turn = Quat::Euler(0, 15.0f * static_cast<float>(i), 0);
      for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) {
          for (const float y : {-boardDef.floorThickness, boardDef.boundaryHeight}) {
            points.push_back(center + turn * Vec3{sx * hx, y, sz * hz});
          }
        }
      }
    }
    return points;
  }
  /// The lowest screen height (pixels) of the board's corners.
  float BoardBottom(const BoardDef& boardDef) {
    float bottom = 1e9f;
    for (const Vec3& p : BoardCorners(boardDef)) bottom = std::min(bottom, Project(p).y);
    return bottom;
  }
  static Rect RectOf(const GameObject* object) {
    return object->GetComponent<RectTransform>()->GetWorldRect();
  }
  /// The first level (standard or skin) played on board `b`; -1 when none.
  int LevelOnBoard(std::size_t b, bool& skin) const {
    for (const bool skins : {false, true}) {
      const auto& list = skins ? content.skinLevels : content.levels;
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].boardIndex == static_cast<int>(b)) {
          skin = skins;
          return static_cast<int>(i);
        }
      }
    }
    return -1;
  }
};

/// The tube's drawn height above its pivot and its radius, from its model (a cylinder or a
/// capsule is 2 high at scale 1, the other primitives 1).
void TubeSpan(const TubeDef& tube, float& low, float& high, float& radius) {
  low = 0, high = 0, radius = 0;
  for (const ModelPart& part : tube.model.parts) {
    const bool tall = part.primitive == "cylinder" || part.primitive == "capsule";
    const float halfHeight = part.scale.y * (tall ? 1.0f : 0.5f);
    low = std::min(low, part.position.y - halfHeight);
    high = std::max(high, part.position.y + halfHeight);
    radius = std::max(radius, std::fabs(part.position.x) + part.scale.x * 0.5f);
  }
}

TEST_P(CameraFramingTest, EveryBoardAndTheTubesTravelShowBetweenTheHudAndTheButtons) {
  const ScreenCase& s = GetParam();
  for (std::size_t b = 0; b < content.boards.size(); ++b) {
    bool skin = false;
    const int level = LevelOnBoard(b, skin);
    if (level < 0) continue;
    const BoardDef& boardDef = content.boards[b];
    SCOPED_TRACE(std::string(s.name) + ", board " + boardDef.name);
    store.SetInt(prefkeys::kCurrentLevel, level);
    store.SetInt(prefkeys::kSkinMode, skin ? 1 : 0);
    store.SetInt(prefkeys::kCurrentSkinID, skin ? 1 : 0);
    store.SetInt(std::string(prefkeys::kSkinAcquiredPrefix) + "1", 1);
    world.reset();
    Start(GameOptions{.screen = Screen{s.width, s.height}});
    RunSeconds(2);
    ASSERT_EQ(Game().board, Game().boards[b]);

    std::vector<Vec3> points = BoardCorners(boardDef);
    const auto& levelList = skin ? content.skinLevels : content.levels;
    const TubeDef& tube =
        content.magTubes[static_cast<std::size_t>(levelList[static_cast<std::size_t>(level)].magTubeIndex)];
    float low = 0, high = 0, radius = 0;
    TubeSpan(tube, low, high, radius);
    // The tube anywhere in its travel over the board (a turning board's whole sweep).
    const Vec3 middle = Game().board->GetTransform().GetPosition();
    const float hx = boardDef.size.x / 2 + boardDef.boundaryThickness;
    const float hz = boardDef.size.y / 2 + boardDef.boundaryThickness;
    const float sweep = std::sqrt(hx * hx + hz * hz);
    const Vec2 reach = boardDef.rotating ? Vec2{sweep, sweep} : Vec2{hx, hz};
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sz : {-1.0f, 1.0f}) {
        const float x = std::clamp(middle.x + sx * reach.x, -tube.xBoundaryDistance, tube.xBoundaryDistance);
        const float z = std::clamp(middle.z + sz * reach.y, -tube.zBoundaryDistance, tube.zBoundaryDistance);
        for (const float y : {tube.height + low, tube.height + high}) {
          points.push_back(Vec3{x + sx * radius, y, z + sz * radius});
        }
      }
    }

    const float hudBottom = std::min(RectOf(&Game().LevelText->GetGameObject()).y,
                                     RectOf(Game().ProgressContainer).y);
    float buttonsTop = 0;
    for (const Image* button : CurrentLayout().buttons) {
      buttonsTop = std::max(buttonsTop, RectOf(&button->GetGameObject()).Max().y);
    }
    // A first-time player's guide shows its hints above the buttons: the board stays above them.
    const Guide_scr* guide = Guide_scr::GetInstance();
    if (guide && !guide->hasFinishAllStep && guide->GetGameObject().IsActiveInHierarchy()) {
      for (const GameObject* hint : guide->guideImgs) buttonsTop = std::max(buttonsTop, RectOf(hint).Max().y);
    }
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& p : points) {
      const Vec2 at = Project(p);
      lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
      hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    EXPECT_GE(lo.x, 0) << "on the screen";
    EXPECT_LE(hi.x, static_cast<float>(s.width)) << "on the screen";
    EXPECT_GE(lo.y, buttonsTop) << "above the color buttons and the guide's hints";
    EXPECT_LE(hi.y, hudBottom) << "below the level title and the progress bar";
    // In the screen's middle, under the level title and over the color buttons (a tablet and
    // a landscape window, framed beside the corner buttons, showed it a tenth of the screen
    // off to the left of them).
    EXPECT_NEAR(0.5f * (lo.x + hi.x), 0.5f * static_cast<float>(s.width), 0.01f * static_cast<float>(s.width))
        << "in the middle";
    const Rect area{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    for (const GameObject* corner : {Game().SettingsButton, Game().openSkinsUIButton, Game().SkipButton}) {
      const Rect r = RectOf(corner);
      const bool overlaps = r.x < area.Max().x && area.x < r.Max().x && r.y < area.Max().y && area.y < r.Max().y;
      EXPECT_FALSE(overlaps) << "clear of " << corner->GetName();
    }
    // Nor crowded out by the HUD: on every screen, landscape too, the play area takes close
    // to half the screen's height or more (a landscape window gave it a fifth while the
    // first-time hints showed, two fifths without them).
    EXPECT_GT((hi.y - lo.y) / static_cast<float>(s.height), 0.45f) << "the HUD crowds the board";
    // Not a postage stamp: the play area fills most of the free height or width.
    EXPECT_GT(std::max((hi.y - lo.y) / (hudBottom - buttonsTop), (hi.x - lo.x) / static_cast<float>(s.width)), 0.8f);
  }
}

// A turning board is framed by the circle it sweeps (15.6 units across) and the tube over
// it, not by the tube's travel along a fixed board's length (21 units), where it has no bead
// to lift: it shows larger than a fixed board, phone, tablet and landscape (it showed the
// same size: the tube's travel made every board's frame).
TEST_P(CameraFramingTest, ATurningBoardShowsLargerThanAFixedOne) {
  const ScreenCase& s = GetParam();
  float fixedScale = 0;
  for (std::size_t b = 0; b < content.boards.size(); ++b) {
    bool skin = false;
    const int level = LevelOnBoard(b, skin);
    if (level < 0 || skin) continue;
    SCOPED_TRACE(std::string(s.name) + ", board " + content.boards[b].name);
    store.SetInt(prefkeys::kCurrentLevel, level);
    store.SetString(prefkeys::kNewUser, prefkeys::kNewUserValue);  // no first-time hints
    world.reset();
    Start(GameOptions{.screen = Screen{s.width, s.height}});
    RunSeconds(2);
    // Pixels a unit of world x takes at the board's middle.
    const Vec3 middle = Game().board->GetTransform().GetPosition();
    const float scale = Project(middle + Vec3{0.5f, 0, 0}).x - Project(middle - Vec3{0.5f, 0, 0}).x;
    if (!content.boards[b].rotating) {
      if (fixedScale == 0) fixedScale = scale;
      EXPECT_NEAR(scale, fixedScale, 0.01f * fixedScale) << "every fixed board alike";
    } else {
      ASSERT_GT(fixedScale, 0) << "a fixed board comes first in the content";
      EXPECT_GT(scale, 1.03f * fixedScale) << "pixels a unit";
    }
  }
}

// The loading text and then the tap-to-start text sit under the board, on the screen, from
// the first frames on.
TEST_P(CameraFramingTest, TheLoadingAndTapToStartTextsSitUnderTheBoard) {
  const ScreenCase& s = GetParam();
  Start(GameOptions{.screen = Screen{s.width, s.height}});
  const BoardDef& boardDef = content.boards.at(static_cast<std::size_t>(content.levels.front().boardIndex));
  struct Moment {
    int frames;  ///< run before the look
    const char* text;
  };
  for (const Moment& m : {Moment{10, "珠子加载中..."}, Moment{60, "点击开始游戏"}}) {
    const char* const text = m.text;
    RunFrames(m.frames);
    ASSERT_EQ(Game().TapToStartText->GetText(), text);
    ASSERT_TRUE(Game().TapToStartText->GetGameObject().IsActiveInHierarchy()) << text;
    const Rect r = RectOf(&Game().TapToStartText->GetGameObject());
    EXPECT_LE(r.Max().y, BoardBottom(boardDef)) << text << " under the board";
    EXPECT_GE(r.y, 0) << text << " on the screen";
  }
}

// A tap on the prompt starts the level on every screen: a tablet-aspect screen shows the
// press area at half size, and it must still reach the prompt under the board.
TEST_P(CameraFramingTest, ATapOnTheTapToStartTextStartsTheLevel) {
  const ScreenCase& s = GetParam();
  Start(GameOptions{.screen = Screen{s.width, s.height}});
  RunSeconds(1.2);
  ASSERT_EQ(Game().TapToStartText->GetText(), "点击开始游戏");
  const std::optional<Vec2> prompt = FindScreenCenter(engine->GetScene(), "TapToStartText");
  ASSERT_TRUE(prompt.has_value());
  script.Tap(*prompt);
  RunFrames(script.GetRemainingFrames() + 1);
  EXPECT_TRUE(Game().userTapped) << "the press on the prompt was taken";
  EXPECT_NE(ShownLayoutPanel(), nullptr) << "the color buttons show";
}

// When a new player ends the guide mid-play (the second color button), its hints no longer
// take room over the buttons and the board is framed larger; the camera glides there, so the
// board never jumps under the player's finger (it grew from 280 to 340 px wide at once on a
// phone). The glide ends where a framing at once puts the camera.
TEST_P(CameraFramingTest, TheBoardGrowsSmoothlyWhenTheGuideEndsMidPlay) {
  const ScreenCase& s = GetParam();
  SCOPED_TRACE(s.name);
  Start(GameOptions{.screen = Screen{s.width, s.height}});
  RunSeconds(1.2);
  Tap("TapToStartImage");
  RunFrames(179);  // the guide's second step shows
  const BoardDef& boardDef = content.boards.at(static_cast<std::size_t>(content.levels.front().boardIndex));
  const auto boardWidth = [&] {
    float lo = 1e9f, hi = -1e9f;
    for (const Vec3& p : BoardCorners(boardDef)) {
      lo = std::min(lo, Project(p).x);
      hi = std::max(hi, Project(p).x);
    }
    return hi - lo;
  };
  std::vector<float> widths{boardWidth()};
  ASSERT_TRUE(TapUiElement(script, engine->GetScene(), "Button2"));
  for (int frame = 0; frame < script.GetRemainingFrames() + 90; ++frame) {
    RunFrames(1);
    widths.push_back(boardWidth());
  }
  ASSERT_TRUE(Guide_scr::GetInstance()->hasFinishAllStep) << "the guide ended";
  const float before = widths.front(), after = widths.back();
  EXPECT_GT(after, 1.05f * before) << "the board shows larger without the guide's hints";
  for (std::size_t i = 1; i < widths.size(); ++i) {
    EXPECT_LE(std::fabs(widths[i] - widths[i - 1]), 0.02f * after)
        << "frame " << i << ": " << widths[i - 1] << " -> " << widths[i] << " px wide";
  }
  const Vec3 glidedTo = Game().mainCamera->GetTransform().GetPosition();
  auto* framing = Game().mainCamera->GetGameObject().GetComponent<CameraFramingController>();
  ASSERT_NE(framing, nullptr);
  framing->Reframe();
  const Vec3 framed = Game().mainCamera->GetTransform().GetPosition();
  EXPECT_LT((glidedTo - framed).Length(), 1e-3f) << "the glide ends where the camera frames the board";
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFramingTest,
                         ::testing::Values(ScreenCase{"phone 9:19.5", 540, 1170},
                                           ScreenCase{"tablet 3:4", 1536, 2048},
                                           ScreenCase{"landscape 16:9", 1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) {
                           return std::string(screen.param.width == 540    ? "Phone"
                                              : screen.param.width == 1536 ? "Tablet"
                                                                           : "Landscape");
                         });

}  // namespace
}  // namespace mb::test
