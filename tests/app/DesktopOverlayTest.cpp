// The desktop stand-ins drawn over the game: the full-screen placeholder while an ad runs,
// with its placement, countdown and close button; the rate prompt and the channel's pages as
// small panels; presses on them never reach the game beneath.

#include "app/DesktopOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "src/board/BallController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/desktop/DesktopServices.h"
#include "tests/services/ProfileDir.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

// Runs the whole bundled game headlessly, with the desktop services behind it and the overlay
// built into the same scene. Each test opens something through the host or the rate prompt, steps
// frames so that the overlay follows, then reads the panels or plays scripted presses through the
// game's own input. The constructor leaves the first level loaded and the overlay idle, so tests
// start from the same state. Nothing moves between calls to the engine: a change in the host has
// to be followed by at least one frame before a panel is checked.
class DesktopOverlayTest : public ::testing::Test {
 protected:
  // The services file is written before the desktop services are built on that folder, so that the
  // placement lasts 5 seconds; the waits of 5 and 5.5 seconds in the tests count on it. Without a
  // screen given, the game picks its own size.
  explicit DesktopOverlayTest(std::optional<Screen> screen = std::nullopt) {
    profile.Write("services.json", R"({"placements": {"pass_qtvk": {"seconds": 5}}})");
    desktop.emplace(engine, profile.Path());
    world = BuildGame(engine, test::CheckedBundledContent(), store, desktop->GetServices(), GameOptions{.screen = screen});
    world->input.AddSource(script);
    overlay = DesktopOverlay::Build(engine.GetScene(), Host(), desktop->GetRatePrompt());
    engine.RunFrames(90);  // the first level loaded and settled
  }
  // Takes the world down before any member is destroyed, while the engine, the services, the
  // script and the store it was built on still exist.
  ~DesktopOverlayTest() override { world.reset(); }

  DesktopHost& Host() { return desktop->GetHost(); }
  // The callback records how the ad ended: true when it played out, false when it was closed
  // early. The single frame lets the overlay pick up the ad that the host now holds.
  void OpenAd() {
    Host().OpenPlacementAd("pass_qtvk", [this](bool played) { results.push_back(played); });
    engine.RunFrames(1);
  }
  // Finds the control by name and fails without running a frame if it cannot be tapped. Otherwise
  // it plays the whole scripted press and one frame more, so callers can check the outcome at
  // once.
  bool Tap(const std::string& name) {
    if (!TapUiElement(script, engine.GetScene(), name)) return false;
    engine.RunFrames(script.GetRemainingFrames() + 1);
    return true;
  }
  // Presses a bare point whatever lies there, which is what a test needs when the control beneath
  // may be covered.
  void TapAt(Vec2 point) {
    script.Tap(point);
    engine.RunFrames(script.GetRemainingFrames() + 1);
  }
  GameManager& Game() { return *world->gameManager; }

  // Members are destroyed in reverse order, so the store, the script and the engine must stay
  // declared above the services and the world that use them.
  testing::ProfileDir profile;
  MemoryPrefStore store;
  ScriptedInput script;
  Engine engine;
  std::optional<DesktopServices> desktop;
  std::unique_ptr<GameWorld> world;
  DesktopOverlay* overlay = nullptr;
  std::vector<bool> results;
};

TEST_F(DesktopOverlayTest, NothingShowsWhileTheHostShowsNothing) {
  EXPECT_FALSE(overlay->adPanel->IsActiveSelf());
  EXPECT_FALSE(overlay->ratePanel->IsActiveSelf());
  EXPECT_FALSE(overlay->pagePanel->IsActiveSelf());
  Canvas* canvas = overlay->GetGameObject().GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The higher sorting order is what puts the overlay's canvas in front of the game's.
  EXPECT_GT(canvas->GetSortingOrder(), world->canvas->GetSortingOrder());
}

TEST_F(DesktopOverlayTest, TheAdShowsAPlainLabelAndCountsDownInWholeSeconds) {
  OpenAd();
  ASSERT_TRUE(overlay->adPanel->IsActiveInHierarchy());
  EXPECT_EQ(overlay->adLabel->GetText(), "广告");
  // Only the panel's direct children are looked through; a text nested deeper would escape this
  // check.
  for (const Transform* child : overlay->adPanel->GetTransform().GetChildren()) {
    if (const Text* text = child->GetGameObject().GetComponent<Text>()) {
      EXPECT_EQ(text->GetText().find("pass_qtvk"), std::string::npos) << "no placement id on screen";
    }
  }
  EXPECT_EQ(overlay->adCountdown->GetText(), "剩余 5 秒");
  // The countdown rounds up. After 1.5 s about 3.5 s are left, shown as 4; after 4.9 s about 0.1 s
  // is left, shown as 1; the last 0.2 s pass the 5 s mark and the panel goes, so 0 is not seen
  // here.
  engine.RunFor(1.5);
  EXPECT_EQ(overlay->adCountdown->GetText(), "剩余 4 秒");
  engine.RunFor(3.4);
  EXPECT_EQ(overlay->adCountdown->GetText(), "剩余 1 秒");
  engine.RunFor(0.2);
  EXPECT_FALSE(overlay->adPanel->IsActiveSelf()) << "played out";
  EXPECT_EQ(results, std::vector<bool>{true});
}

// The skins panel's video button through the desktop stand-in: its placeholder plays out
// and the game pays the coin video's 200 coins.
TEST_F(DesktopOverlayTest, TheSkinsPanelsCoinVideoPaysThroughThePlaceholder) {
  engine.RunFor(1);
  ASSERT_TRUE(Tap("openSkinsUIButton"));
  ASSERT_TRUE(Game().skinsUiWatchRVButton->IsActiveInHierarchy()) << "the stand-in has the video ready";
  ASSERT_TRUE(Tap("skinsUiWatchRVButton"));
  ASSERT_TRUE(overlay->adPanel->IsActiveInHierarchy());
  // The length is asked of the ad that is up, since this placement is not the one the fixture sets
  // to 5 seconds. It has to be read before the wait: once the ad ends the host returns null.
  engine.RunFor(Host().GetFullScreenAd()->GetSeconds() + 0.5);
  EXPECT_FALSE(overlay->adPanel->IsActiveSelf());
  EXPECT_EQ(store.GetInt("EarnedCoins"), 200);
  EXPECT_EQ(store.GetInt("CoinRvCount"), 1);
  EXPECT_EQ(Game().skinsUiCoinCountText->GetText(), "200");
}

TEST_F(DesktopOverlayTest, TheCloseButtonEndsTheAdEarly) {
  OpenAd();
  engine.RunFor(1);
  ASSERT_TRUE(Tap("Close"));
  // The host drops the ad as soon as the tap is handled, while the result may still be on its way
  // to the callback.
  EXPECT_EQ(Host().GetFullScreenAd(), nullptr);
  EXPECT_FALSE(overlay->adPanel->IsActiveSelf());
  engine.RunFrames(2);  // the result reaches its callback on the main loop
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(DesktopOverlayTest, PressesOnTheAdNeverReachTheGameBeneath) {
  // The point is found before the ad opens, so that both taps below land on exactly the same spot.
  const std::optional<Vec2> skip = FindScreenCenter(engine.GetScene(), "SkipButton");
  ASSERT_TRUE(skip.has_value());
  OpenAd();
  const Vec2 point = *skip;
  TapAt(point);
  EXPECT_NE(Host().GetFullScreenAd(), nullptr) << "the skip button under the ad opened nothing";
  engine.RunFor(5);  // the ad plays out
  ASSERT_EQ(Host().GetFullScreenAd(), nullptr);
  // The control for the first tap: it shows that the point is live, so the earlier silence came
  // from the ad and not from a press that missed the button.
  TapAt(point);
  EXPECT_NE(Host().GetFullScreenAd(), nullptr) << "without the ad the same press skips";
}

TEST_F(DesktopOverlayTest, ADragOnAHostPanelNeverMovesTheTube) {
  engine.RunFor(1);
  ASSERT_TRUE(Game().gameInProgress);
  MagTubeController& tube = *Game().magTube;
  const Vec2 from{540, 1300};
  // Drags from the board and tells whether the tube moved more than 0.5 units. The direction
  // depends on where the tube stands: at x 2 and z -8, for instance, the step is -100 across and
  // 60 along, away from the nearer bounds.
  auto dragMoves = [&] {
    const Vec3 before = tube.GetTransform().GetPosition();
    // Towards the middle, so that the bounds never stop it.
    const Vec2 step{before.x > 0 ? -100.0f : 100.0f, before.z > -5 ? -60.0f : 60.0f};
    script.MoveTo(from).Press(from).Drag({from, from + step}, 10).Release();
    engine.RunFrames(script.GetRemainingFrames() + 1);
    return Distance(tube.GetTransform().GetPosition(), before) > 0.5f;
  };
  // Opening and closing are functions because the panels end differently: the ad has to play out,
  // while the page and the prompt are dismissed by a call.
  struct Case {
    const char* panel;
    std::function<void()> open, close;
  };
  const Case cases[] = {
      {"ad", [&] { OpenAd(); }, [&] { engine.RunFor(5.5); }},
      {"page", [&] { Host().ShowPrivacyPolicy(); }, [&] { Host().ClosePage(); }},
      {"rate prompt", [&] { desktop->GetRatePrompt().ForceShow(); },
       [&] { desktop->GetRatePrompt().Dismiss(); }},
  };
  for (const Case& c : cases) {
    c.open();
    engine.RunFrames(1);
    EXPECT_FALSE(dragMoves()) << c.panel;
    c.close();
    engine.RunFrames(2);
    // Repeating the drag with the panel gone proves that the gesture itself works; otherwise a
    // tube that could not move at all would pass the first check.
    EXPECT_TRUE(dragMoves()) << "the same drag without the " << c.panel;
  }
}

// A press takes the beads under the tube; a panel that covers the board before the lift
// (opened by that very tap, by the back key, by an ad) must not keep them hanging under it.
TEST_F(DesktopOverlayTest, ALiftUnderAPanelFreesWhatTheTubeHolds) {
  engine.RunFor(1);
  ASSERT_TRUE(Game().gameInProgress);
  MagTubeController& tube = *Game().magTube;
  // A held bead is one whose parent is the tube's transform, so counting children of that kind
  // counts what hangs under it.
  auto held = [&] {
    int n = 0;
    for (const BallController* ball : Game().balls) n += ball->GetTransform().GetParent() == &tube.GetTransform();
    return n;
  };
  // Moves the first bead that the tube could take, by color and by being neither home nor
  // captured, to the tube's x and z. Its velocity is cleared so that it does not roll away before
  // the press. If there is none, the failure is recorded and the check on held beads then ends the
  // test.
  auto placeBeadUnderTube = [&] {
    const Vec3 at = tube.GetTransform().GetPosition();
    for (BallController* ball : Game().balls) {
      if (!tube.Matches(*ball) || ball->isHome || ball->captured) continue;
      ball->GetTransform().SetPosition({at.x, 0.5f, at.z});
      ball->GetBody()->SetVelocity({});
      engine.RunFrames(3);
      return;
    }
    ADD_FAILURE() << "no free bead of the tube's color";
  };
  const std::optional<Vec2> skinsButton = FindScreenCenter(engine.GetScene(), "openSkinsUIButton");
  ASSERT_TRUE(skinsButton.has_value());
  const Vec2 board{540, 1300};
  struct Case {
    const char* panel;
    Vec2 press;
    std::function<void()> openWhileHeld, close;
  };
  // The first case opens nothing while held, because lifting the finger on the skins button
  // completes the tap that opens its panel. The other two press the board and bring the panel up
  // before the lift.
  const Case cases[] = {
      {"skins panel (its button's tap)", *skinsButton, [] {}, [&] { Tap("CloseSkinsUiButton"); }},
      {"exit panel (back key)", board, [&] { script.Back(); engine.RunFrames(2); },
       [&] {
         // Steps a second at a time until the ad is gone, at most 60 times, so an ad that never
         // ends fails the test instead of hanging it.
         for (int s = 0; s < 60 && Host().GetFullScreenAd(); ++s) engine.RunFor(1);  // the exit ad over it
         EXPECT_TRUE(Tap("NoButton"));
       }},
      {"ad stand-in", board, [&] { OpenAd(); }, [&] { engine.RunFor(5.5); }},
  };
  for (const Case& c : cases) {
    placeBeadUnderTube();
    script.MoveTo(c.press).Press(c.press);
    engine.RunFrames(script.GetRemainingFrames() + 2);
    // Without a bead in hand here, the count of zero after the lift would prove nothing.
    ASSERT_GT(held(), 0) << c.panel << ": the press takes the bead";
    c.openWhileHeld();
    script.Release();
    engine.RunFrames(script.GetRemainingFrames() + 2);
    // Two signs are accepted because the game's own panels set UIOpen, while a host panel covers
    // the screen without being one of them.
    EXPECT_TRUE(Game().UIOpen || ScreenCover::IsScreenCovered(engine.GetScene())) << c.panel << " is up";
    EXPECT_EQ(held(), 0) << c.panel << ": the lift frees every bead";
    c.close();
    engine.RunFrames(2);
    EXPECT_FALSE(Game().UIOpen || ScreenCover::IsScreenCovered(engine.GetScene())) << c.panel << " closed";
  }
}

TEST_F(DesktopOverlayTest, TheRatePromptShowsUntilClosed) {
  desktop->GetRatePrompt().ForceShow();
  engine.RunFrames(1);
  ASSERT_TRUE(overlay->ratePanel->IsActiveInHierarchy());
  ASSERT_TRUE(Tap("Close"));
  EXPECT_FALSE(desktop->GetRatePrompt().IsShown());
  EXPECT_FALSE(overlay->ratePanel->IsActiveSelf());
}

// A star of the prompt rates the game, as on a phone, and the prompt goes: each of the five
// stars gives its own number.
TEST_F(DesktopOverlayTest, EachStarOfTheRatePromptRatesAndClosesIt) {
  for (int stars = 1; stars <= 5; ++stars) {
    // Shown again each round, since the star tapped before it closed the prompt.
    desktop->GetRatePrompt().ForceShow();
    engine.RunFrames(1);
    ASSERT_TRUE(overlay->ratePanel->IsActiveInHierarchy());
    ASSERT_TRUE(Tap("Star" + std::to_string(stars))) << "no star " << stars;
    EXPECT_EQ(desktop->GetRatePrompt().GetLastRating(), stars);
    EXPECT_FALSE(desktop->GetRatePrompt().IsShown()) << "rated with " << stars;
    EXPECT_FALSE(overlay->ratePanel->IsActiveSelf());
  }
}

struct PageCase {
  const char* name;
  void (DesktopHost::*open)();
  const char* title;
  const char* closer = "Close";  ///< the control that closes the page
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class DesktopPageTest : public DesktopOverlayTest,
                        public ::testing::WithParamInterface<PageCase> {};

TEST_P(DesktopPageTest, APageShowsItsTitleUntilClosed) {
  (Host().*GetParam().open)();
  engine.RunFrames(1);
  ASSERT_TRUE(overlay->pagePanel->IsActiveInHierarchy());
  EXPECT_EQ(overlay->pageTitle->GetText(), GetParam().title);
  ASSERT_TRUE(Tap(GetParam().closer));
  EXPECT_EQ(Host().GetOpenPage(), HostPage::None);
  EXPECT_FALSE(overlay->pagePanel->IsActiveSelf());
  // Matters most for the exit dialog: staying must close it without asking the engine to quit.
  EXPECT_FALSE(engine.IsQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DesktopPageTest,
    ::testing::Values(PageCase{"PrivacyPolicy", &DesktopHost::ShowPrivacyPolicy, "隐私政策"},
                      PageCase{"MoreGames", &DesktopHost::ShowMoreGames, "更多精彩游戏"},
                      PageCase{"ExitDialog", &DesktopHost::ShowExitDialog, "退出游戏？", "Stay"}),
    [](const auto& page) { return std::string(page.param.name); });

struct OverlayScreen {
  const char* name;
  int width, height;
};

class DesktopOverlayLayoutTest : public DesktopOverlayTest, public ::testing::WithParamInterface<OverlayScreen> {
 protected:
  // The parameter is already set when GoogleTest constructs the fixture, and it is needed that
  // early because the base constructor builds the game at this size.
  DesktopOverlayLayoutTest() : DesktopOverlayTest(Screen{GetParam().width, GetParam().height}) {}
  // The element must carry a RectTransform; the result is not checked for null.
  static Rect RectOf(const Component& element) {
    return element.GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
  }
  // Touching the edge counts as on the screen: a right side at exactly 540 passes on a screen 540
  // wide.
  bool OnScreen(const Rect& r) const {
    return r.x >= 0 && r.y >= 0 && r.Max().x <= static_cast<float>(GetParam().width) &&
           r.Max().y <= static_cast<float>(GetParam().height);
  }
};

// The comparisons are strict, so rects that only share an edge do not overlap: one ending at x 100
// and one starting there are apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// The ad's label, countdown and close button lie on the screen, clear of each other, upright
// and on its side (a landscape window put the close button over the label).
TEST_P(DesktopOverlayLayoutTest, TheAdsLabelCountdownAndCloseButtonLieApartOnTheScreen) {
  OpenAd();
  ASSERT_TRUE(overlay->adPanel->IsActiveInHierarchy());
  const Rect label = RectOf(*overlay->adLabel), countdown = RectOf(*overlay->adCountdown),
             close = RectOf(*overlay->adClose);
  for (const Rect& r : {label, countdown, close}) EXPECT_TRUE(OnScreen(r));
  EXPECT_FALSE(Overlap(label, countdown)) << "the countdown over the label";
  EXPECT_FALSE(Overlap(label, close)) << "the close button over the label";
  EXPECT_FALSE(Overlap(countdown, close)) << "the close button over the countdown";
  ASSERT_TRUE(Tap("Close")) << "the close button takes a tap";
  EXPECT_FALSE(overlay->adPanel->IsActiveSelf());
}

// Two upright and two sideways screens. The names become part of the test names, which is why they
// hold only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, DesktopOverlayLayoutTest,
                         ::testing::Values(OverlayScreen{"phone", 540, 1170}, OverlayScreen{"tablet", 1536, 2048},
                                           OverlayScreen{"landscape", 1280, 720},
                                           OverlayScreen{"phone_on_its_side", 1170, 540}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace mb
