// The HUD's corner buttons (settings, skins, skip), the coin balance and the skins panel's
// close button as the player meets
// them on a phone, a tablet and two landscape screens: each is as large as the same screen
// shows it held upright (a landscape window showed the settings button at 44 pixels, against
// 68 upright), on the screen, clear of each other and of the level title and progress bar,
// and it takes a tap through the pointer; the settings menu folds out under its button; the
// phone and the tablet keep the layout as made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

struct Corner {
  const char* name;
  float madeWidth;  ///< canvas units the layout gives it
};
constexpr Corner kCorners[] = {
    {"SettingsButton", 130}, {"openSkinsUIButton", 170}, {"SkipButton", 220}, {"HudCoins", 330}};

struct Layout {
  const char* name;
  int width, height;
};
constexpr Layout kLayouts[] = {
    {"phone", 540, 1170}, {"tablet", 1536, 2048}, {"landscape", 1280, 720}, {"phone_on_its_side", 1170, 540}};

/// More than touching: by half a pixel or more.
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouch = 0.5f;
  return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
         b.y + kTouch < a.y + a.height;
}

class HudCornerTest : public StartupFixture, public ::testing::WithParamInterface<Layout> {
 protected:
  void Open(int width, int height) {
    const GameOptions options{.screen = Screen{width, height}};
    if (world) {
      Restart(options);
    } else {
      Start(options);
    }
    RunSeconds(1.2);
  }
  Rect RectOf(const std::string& name) { return Find(name)->GetComponent<RectTransform>()->GetWorldRect(); }
  float CanvasFactor() {
    return Find("SettingsButton")->GetComponent<RectTransform>()->GetRootCanvas()->GetScaleFactor();
  }
  bool OnScreen(const Rect& r) const {
    const Layout& s = GetParam();
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(s.width) &&
           r.y + r.height <= static_cast<float>(s.height);
  }
};

TEST_P(HudCornerTest, CornerButtonsAreAsLargeAsUprightOnTheScreenAndClearOfEachOther) {
  const Layout& s = GetParam();
  const bool landscape = s.width > s.height;
  std::vector<Rect> upright;
  if (landscape) {
    Open(s.height, s.width);
    for (const Corner& corner : kCorners) upright.push_back(RectOf(corner.name));
  }
  Open(s.width, s.height);
  std::vector<Rect> rects;
  for (const Corner& corner : kCorners) rects.push_back(RectOf(corner.name));
  const Rect title = RectOf("LevelText");
  const Rect progress = Game().ProgressContainer->GetComponent<RectTransform>()->GetWorldRect();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const std::string what = kCorners[i].name;
    if (landscape) {
      EXPECT_GE(rects[i].width, upright[i].width - 0.5f) << what << " smaller than upright";
      EXPECT_GE(rects[i].height, upright[i].height - 0.5f) << what << " smaller than upright";
    } else {
      EXPECT_NEAR(rects[i].width, kCorners[i].madeWidth * CanvasFactor(), 0.5f) << what << ": the layout changed";
    }
    EXPECT_TRUE(OnScreen(rects[i])) << what;
    EXPECT_FALSE(Overlap(rects[i], title)) << what << " over the level title";
    EXPECT_FALSE(Overlap(rects[i], progress)) << what << " over the progress bar";
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << what << " on " << kCorners[j].name;
  }
}

TEST_P(HudCornerTest, TheSettingsMenuFoldsOutUnderItsButtonOnTheScreen) {
  const Layout& s = GetParam();
  Open(s.width, s.height);
  Tap("SettingsButton");
  ASSERT_TRUE(Game().PrivacyPolicyButton->IsActiveInHierarchy()) << "the tap opened the menu";
  const Rect button = RectOf("SettingsButton");
  for (const GameObject* item : {Game().PrivacyPolicyButton, Game().DisableVibrateButton, Game().EnableSymbolsButton}) {
    ASSERT_TRUE(item->IsActiveInHierarchy()) << item->GetName();
    const Rect r = item->GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_TRUE(OnScreen(r)) << item->GetName();
    EXPECT_LE(r.y + r.height, button.y) << item->GetName() << " under the settings button";
    EXPECT_GE(r.height, button.height * 116 / 130 - 0.5f) << item->GetName() << " as large as its button";
  }
  Tap("SettingsButton");
  EXPECT_FALSE(Game().PrivacyPolicyButton->IsActiveInHierarchy()) << "a second tap folds it in";
}

TEST_P(HudCornerTest, TheSkinsAndSkipButtonsTakeATap) {
  const Layout& s = GetParam();
  fakes.host.SetReady("pass_qtvk", true);  // the skip button shows while a video is ready
  Open(s.width, s.height);
  Tap("SkipButton");
  EXPECT_TRUE(fakes.host.IsPending("pass_qtvk")) << "the skip button asked for its video";
  ASSERT_TRUE(fakes.host.FinishVideo(false));
  RunFrames(2);
  Tap("openSkinsUIButton");
  EXPECT_TRUE(Game().skinsUiPanel->IsActiveInHierarchy()) << "the skins panel opened";
}

// The skins panel's close button sits in the screen's corner too: as large as upright there
// (51 pixels on a 1280 x 720 window against 78 upright), on the screen, and it closes the panel.
TEST_P(HudCornerTest, TheSkinsPanelsCloseButtonIsAsLargeAsUprightAndClosesThePanel) {
  const Layout& s = GetParam();
  const bool landscape = s.width > s.height;
  Rect upright;
  if (landscape) {
    Open(s.height, s.width);
    Tap("openSkinsUIButton");
    upright = RectOf("CloseSkinsUiButton");
  }
  Open(s.width, s.height);
  Tap("openSkinsUIButton");
  ASSERT_TRUE(Game().skinsUiPanel->IsActiveInHierarchy());
  const Rect close = RectOf("CloseSkinsUiButton");
  if (landscape) {
    EXPECT_GE(close.width, upright.width - 0.5f) << "smaller than upright";
  } else {
    EXPECT_NEAR(close.width, 150 * CanvasFactor(), 0.5f) << "the layout changed";
  }
  EXPECT_TRUE(OnScreen(close));
  Tap("CloseSkinsUiButton");
  EXPECT_FALSE(Game().skinsUiPanel->IsActiveInHierarchy()) << "the tap closed the panel";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudCornerTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb::test
