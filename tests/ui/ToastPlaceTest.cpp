// Where a toast shows during play, on a phone, two tablets and two landscape windows, over a
// fixed and a turning board: the bar stays clear above the board's far rim (the camera frames
// the board higher on tablets and landscape windows, where a bar at the phone's place covered
// the rim) and below the level title and progress bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "src/board/BoardController.h"
#include "src/game/GameManager.h"
#include "src/ui/ToastHandler.h"
#include "src/ui/ToastManager.h"
#include "src/ui/ToastTexts.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

struct Place {
  int width, height;
  int level;  ///< stored index: 1 a fixed board, 10 a turning one
};

std::string Name(const Place& p) {
  return std::to_string(p.width) + "x" + std::to_string(p.height) + "_level" + std::to_string(p.level);
}

class ToastPlaceTest : public StartupFixture, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    store.SetInt("CurrentLevel", GetParam().level);
    Start(GameOptions{.screen = Screen{GetParam().width, GetParam().height}});
    RunSeconds(1.2);
  }
  Vec2 ScreenSize() const {
    return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  }
  /// The highest screen point of the board's rim as the camera shows it now (a turning
  /// board's corners at every angle of their sweep).
  float BoardTop() {
    const BoardController& board = *Game().board;
    const Vec3 center = board.GetTransform().GetPosition();
    const float hx = board.size.x / 2 + board.boundaryThickness;
    const float hz = board.size.y / 2 + board.boundaryThickness;
    float top = 0;
    for (int i = 0; i < 64; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 64;
      const float reach = board.rotating ? std::sqrt(hx * hx + hz * hz) : 0;
      const Vec3 corner = board.rotating ? Vec3{reach * std::cos(a), 0, reach * std::sin(a)}
                                         : Vec3{(i & 1 ? hx : -hx), 0, (i & 2 ? hz : -hz)};
      const Vec3 rim = center + corner + Vec3{0, board.boundaryHeight, 0};
      top = std::max(top, Game().mainCamera->WorldToScreenPoint(rim, ScreenSize()).y);
    }
    return top;
  }
  float HudBottom() {
    return std::min(Find("LevelText")->GetComponent<RectTransform>()->GetWorldRect().y,
                    Game().ProgressContainer->GetComponent<RectTransform>()->GetWorldRect().y);
  }
};

TEST_P(ToastPlaceTest, AToastShowsBetweenTheBoardsFarRimAndTheProgressBar) {
  ShowToast(toasts::kStoreNotSaved);
  RunSeconds(0.5);  // in its slot
  ASSERT_NE(ToastManager::GetInstance(), nullptr);
  ASSERT_EQ(ToastManager::GetInstance()->ToastList.size(), 1u);
  const Rect bar = ToastManager::GetInstance()->ToastList[0]->image->GetGameObject()
                       .GetComponent<RectTransform>()->GetWorldRect();
  EXPECT_GT(bar.y, BoardTop()) << "the bar covers the board's far rim";
  EXPECT_LT(bar.Max().y, HudBottom()) << "the bar covers the level title or the progress bar";
}

INSTANTIATE_TEST_SUITE_P(Screens, ToastPlaceTest,
                         ::testing::Values(Place{540, 1170, 1}, Place{540, 1170, 10}, Place{1536, 2048, 1},
                                           Place{1536, 2048, 10}, Place{900, 1200, 1}, Place{900, 1200, 10},
                                           Place{1280, 720, 1}, Place{1280, 720, 10}, Place{1920, 1080, 1},
                                           Place{1920, 1080, 10}),
                         [](const ::testing::TestParamInfo<Place>& p) { return Name(p.param); });

}  // namespace
}  // namespace mb::test
