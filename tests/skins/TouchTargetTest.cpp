// The color buttons and the pack buttons as the player's finger meets them, on a phone, two
// tablets and a landscape window, measured on the game's own screen after a tap through the
// pointer: on the tablet-aspect screens every button is at least a finger (88 pixels) wide
// and high (a landscape window's short room takes the packs in more columns), each lies on
// the screen clear of the others, and the pack grid stays between the balance and the two
// big buttons; the phone keeps the layout as made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "src/game/TabletScale.h"
#include "src/skins/SkinSelectButtonController.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

struct Layout {
  const char* name;
  int width, height;
  bool tablet;
};

constexpr Layout kLayouts[] = {{"phone", 540, 1170, false},
                               {"tablet", 1536, 2048, true},
                               {"small_tablet", 900, 1200, true},
                               {"landscape", 1280, 720, true}};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool OnScreen(const Rect& r, const Layout& layout) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(layout.width) &&
         r.y + r.height <= static_cast<float>(layout.height);
}

Rect RectOf(const GameObject& object) { return object.GetComponent<RectTransform>()->GetWorldRect(); }

class TouchTargetTest : public StartupFixture, public ::testing::WithParamInterface<Layout> {
 protected:
  void Open(int storedLevel) {
    store.SetInt("CurrentLevel", storedLevel);
    const Layout layout = GetParam();
    if (world) {
      Restart({.screen = Screen{layout.width, layout.height}});
    } else {
      Start({.screen = Screen{layout.width, layout.height}});
    }
    RunSeconds(1.2);
  }
  /// On a phone, the size the layout was made at: its canvas units in pixels.
  float PhonePixels(float units) {
    const auto* rect = Game().TapToStartImage->GetGameObject().GetComponent<RectTransform>();
    return units * rect->GetRootCanvas()->GetScaleFactor();
  }
  void ExpectAFinger(const Rect& r, const std::string& what, float madeAt) {
    if (GetParam().tablet) {
      EXPECT_GE(r.width, kFingerPixels - 0.01f) << what;
      EXPECT_GE(r.height, kFingerPixels - 0.01f) << what;
    } else {
      EXPECT_NEAR(r.width, PhonePixels(madeAt), 0.5f) << what << ": the phone's layout changed";
    }
  }
};

TEST_P(TouchTargetTest, EveryColorButtonIsAFingerWideAndClearOfTheOthers) {
  for (const int storedLevel : {0, 1, 3, 18}) {  // two, three, four and six colors
    Open(storedLevel);
    Tap("TapToStartImage");
    RunFrames(5);
    const UIButtonConfig& layout = CurrentLayout();
    ASSERT_TRUE(layout.buttonConfigPanel->IsActiveInHierarchy());
    std::vector<Rect> buttons;
    for (const Image* button : layout.buttons) buttons.push_back(RectOf(button->GetGameObject()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const std::string what = "level index " + std::to_string(storedLevel) + ", button " + std::to_string(i + 1);
      ExpectAFinger(buttons[i], what, 150);
      EXPECT_TRUE(OnScreen(buttons[i], GetParam())) << what;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(buttons[i], buttons[j])) << what;
    }
  }
}

TEST_P(TouchTargetTest, EveryPackButtonIsAFingerWideInsideTheGridsRoom) {
  Open(0);
  Tap("openSkinsUIButton");
  RunFrames(5);
  ASSERT_TRUE(Game().skinsUiPanel->IsActiveInHierarchy());
  const Rect balance = RectOf(*Find("Balance"));
  const Rect unlock = RectOf(*Find("skinsUiUnlockRandomButton"));
  const Rect video = RectOf(*Find("skinsUiWatchRVButton"));
  std::vector<Rect> packs;
  for (const SkinSelectButtonController* button : Game().skinSelectButtons) packs.push_back(RectOf(button->GetGameObject()));
  ASSERT_FALSE(packs.empty());
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const std::string what = "pack " + std::to_string(i);
    ExpectAFinger(packs[i], what, 280);
    EXPECT_TRUE(OnScreen(packs[i], GetParam())) << what;
    EXPECT_LT(packs[i].y + packs[i].height, balance.y) << what << " under the balance";
    EXPECT_GT(packs[i].y, unlock.y + unlock.height) << what << " over the unlock button";
    EXPECT_GT(packs[i].y, video.y + video.height) << what << " over the video button";
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(packs[i], packs[j])) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb::test
