// The completion effects and the toasts drawn offscreen in the game's own scene: beacons
// stand out over a sorted board, and two stacked toasts read as dark bars with light text.
// With MAGBEAD_PICTURE_DIR set, the pictures are also written there for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/services/testing/FakeServices.h"
#include "src/ui/ButtonPulseController.h"
#include "src/ui/ToastHandler.h"
#include "src/ui/ToastManager.h"
#include "src/ui/ToastTexts.h"
#include "tests/support/BundledContent.h"
#include "tests/support/NoPicture.h"
#include "tests/support/PictureChecks.h"

namespace mb {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 1170;

class EffectsPictureTest : public ::testing::Test {
 protected:
  void Start() {
    world = BuildGame(engine, content, store, fakes.GetServices(),
                      GameOptions{.screen = Screen{kWidth, kHeight}});
    world->input.AddSource(script);
    engine.RunFrames(90);
    ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "TapToStartImage"));
    engine.RunFrames(script.GetRemainingFrames() + 5);
  }
  GameManager& Game() { return *world->gameManager; }
  std::optional<PixelImage> Draw(const std::string& name) {
    RendererSettings settings;
    settings.models = &world->models;
    settings.icons = &world->icons;
    std::string error;
    std::optional<PixelImage> image = RenderOffscreen(engine.GetScene(), kWidth, kHeight, error, settings);
    if (!image) {
      skipped = error;
      return image;
    }
    if (const char* dir = std::getenv("MAGBEAD_PICTURE_DIR")) {
      EXPECT_TRUE(WritePng(*image, std::string(dir) + "/" + name + ".png", error)) << error;
    }
    return image;
  }
  /// The largest difference of a color component between two pictures within the screen
  /// rect `r` (pixels from the bottom).
  static float WorstDifference(const PixelImage& one, const PixelImage& other, const Rect& r) {
    float worst = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.Max().y)); ++y) {
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.Max().x)); ++x) {
        const Color a = one.At(x, kHeight - 1 - y), b = other.At(x, kHeight - 1 - y);
        worst = std::max({worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
      }
    }
    return worst;
  }
  /// Hides `elements`, draws the screen again as `name`, and expects no element's rect to
  /// differ from `shown`: whatever covers them lets nothing of them through.
  void ExpectNoneShowsThrough(const PixelImage& shown, const std::vector<GameObject*>& elements,
                              const std::string& name, const char* cover) {
    for (GameObject* element : elements) element->SetActive(false);
    std::optional<PixelImage> without = Draw(name);
    ASSERT_TRUE(without);
    for (GameObject* element : elements) {
      const Rect r = element->GetComponent<RectTransform>()->GetWorldRect();
      EXPECT_LT(WorstDifference(shown, *without, r), 1.5f / 255) << element->GetName() << " shows through " << cover;
    }
  }
  /// Every bead but the first `out` found out of its compartment is dropped over its own.
  void SortAllBut(int out) {
    int kept = 0;
    for (BallController* bead : Game().balls) {
      if (bead->isHome || kept++ < out) continue;
      for (HomeCompartmentController* home : Game().board->homeCompartments) {
        if (!home->homeEnabled || home->ballColor != bead->ballColor) continue;
        bead->GetTransform().SetPosition(home->getNextDropPointPosition(1.2f));
        bead->GetBody()->SetVelocity(Vec3::Zero());
      }
    }
    engine.RunFrames(90);
  }

  GameContent content{test::CheckedBundledContent()};
  FakeServices fakes;
  MemoryPrefStore store;
  Engine engine;
  ScriptedInput script;
  std::unique_ptr<GameWorld> world;
  std::string skipped;
};

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

float Median(std::vector<float> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

TEST_F(EffectsPictureTest, BeaconsStandOutOverTheLastBeads) {
  LevelController& level = content.levels.at(0);
  level.colorsInLevel = {BallColor::Red, BallColor::Blue, BallColor::Green, BallColor::Yellow};
  level.BallCount = 100;
  level.boardIndex = 0;
  content.settings.designerLastBeadShine = true;
  Start();
  SortAllBut(3);
  ASSERT_EQ(Game().totalBallsHome, 98);
  std::optional<PixelImage> shown = Draw("beacons");
  if (!shown) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  Game().HideBeacons();
  std::optional<PixelImage> hidden = Draw("beacons-hidden");
  ASSERT_TRUE(hidden);
  long changed = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Color a = shown->At(x, y), b = hidden->At(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.25f;
    }
  }
  // Three markers, each a ring and a column some 20 pixels across on this screen.
  EXPECT_GT(changed, 3 * 600) << "the beacons hardly show";
}

TEST_F(EffectsPictureTest, TwoStackedToastsReadAsDarkBarsWithLightText) {
  Start();
  ToastManager* manager = ToastManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  manager->CreatToast(toasts::kStoreSetAside);
  engine.RunFrames(20);
  manager->CreatToast(toasts::kStoreNotSaved);
  engine.RunFrames(20);
  std::optional<PixelImage> image = Draw("toasts");
  if (!image) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  ASSERT_EQ(manager->ToastList.size(), 2u);
  std::vector<Rect> bars;
  for (ToastHandler* toast : manager->ToastList) {
    bars.push_back(toast->GetGameObject().GetComponent<RectTransform>()->GetWorldRect());
    toast->GetGameObject().SetActive(false);
  }
  std::optional<PixelImage> without = Draw("toasts-hidden");
  ASSERT_TRUE(without);
  for (const Rect& r : bars) {
    std::vector<float> bar, behind;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y) {
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x) {
        bar.push_back(Luminance(image->At(x, kHeight - 1 - y)));
        behind.push_back(Luminance(without->At(x, kHeight - 1 - y)));
      }
    }
    ASSERT_FALSE(bar.empty());
    const float barMedian = Median(bar), behindMedian = Median(behind);
    // A bar clearly darker than what lies behind it, with text clearly lighter than the bar.
    EXPECT_LT(barMedian, behindMedian - 0.2f) << "at height " << r.y;
    const auto text = std::count_if(bar.begin(), bar.end(), [&](float l) { return l > barMedian + 0.35f; });
    EXPECT_GT(static_cast<float>(text) / static_cast<float>(bar.size()), 0.01f) << "at height " << r.y;
  }
}

// A toast over light ground, halfway through its life (its bar three quarters faded, its
// letters half): the letters still mark the picture, white in a dark rim, over the skins
// panel's light tiles.
TEST_F(EffectsPictureTest, AToastStillReadsOverLightTilesHalfwayThroughItsFade) {
  Start();
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "openSkinsUIButton"));
  engine.RunFrames(script.GetRemainingFrames() + 5);
  ToastManager* manager = ToastManager::GetInstance();
  manager->CreatToast("获得新皮肤！");
  engine.RunFrames(90);  // 1.5 s of the 3 s it lives
  std::optional<PixelImage> image = Draw("toast-over-tiles");
  if (!image) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  ASSERT_EQ(manager->ToastList.size(), 1u);
  const Rect r = manager->ToastList.front()->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
  manager->ToastList.front()->GetGameObject().SetActive(false);
  std::optional<PixelImage> without = Draw("toast-over-tiles-hidden");
  ASSERT_TRUE(without);
  long light = 0, marked = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const float behind = Luminance(without->At(x, kHeight - 1 - y));
      if (behind < 0.8f) continue;  // the light tiles only
      ++light;
      marked += std::fabs(Luminance(image->At(x, kHeight - 1 - y)) - behind) > 0.6f;
    }
  }
  ASSERT_GT(light, 500) << "the toast is not over the tiles";
  // Letters and rim that change the tiles by more than 0.6 in luminance: a thin, faint rim
  // leaves well under one in a hundred of the bar's pixels so.
  EXPECT_GT(static_cast<float>(marked) / static_cast<float>(light), 0.02f) << "the letters hardly show";
}

// The skip button stays over the completion panel and takes its taps there, but the panel
// dims it like the rest of the HUD: drawn at full strength it was the brightest thing on the
// panel, brighter than the panel's own choices (luminance 0.56 against the dimmed skins
// button's 0.22).
TEST_F(EffectsPictureTest, TheCompletionPanelDimsTheSkipButtonWithTheHud) {
  fakes.host.SetReady("pass_qtvk", true);  // the skip button shows
  Start();
  // The button's own color at its left end, clear of its label.
  auto colorAt = [](const PixelImage& image, const GameObject* button) {
    const Rect r = button->GetComponent<RectTransform>()->GetWorldRect();
    return image.At(static_cast<int>(r.x + 0.1f * r.width), kHeight - 1 - static_cast<int>(r.Center().y));
  };
  std::optional<PixelImage> playing = Draw("skip-in-play");
  if (!playing) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  ASSERT_TRUE(Game().SkipButton->IsActiveInHierarchy());
  const Color made = Game().SkipButton->GetComponent<Image>()->GetColor();
  EXPECT_TRUE(test::Near(colorAt(*playing, Game().SkipButton), made, 0.05f)) << "in play it shows as made";
  SortAllBut(0);
  engine.RunFrames(120);  // the panel has faded in
  ASSERT_TRUE(Game().GameCompletePanel->IsActiveInHierarchy());
  ASSERT_TRUE(Game().SkipButton->IsActiveInHierarchy());
  std::optional<PixelImage> panel = Draw("skip-over-panel");
  ASSERT_TRUE(panel);
  const float skip = Luminance(colorAt(*panel, Game().SkipButton));
  const float skins = Luminance(colorAt(*panel, Game().openSkinsUIButton));
  EXPECT_LT(skip, skins + 0.05f) << "the skip button outshines the dimmed HUD";
  EXPECT_LT(skip, 0.5f * Luminance(made)) << "the skip button is not dimmed";
}

// The skins panel is a screen of its own: nothing of the HUD under it shows through (at 96%
// the level title showed as a faint second title beside the panel's own, and the corner
// buttons as shadows round it).
TEST_F(EffectsPictureTest, NothingOfTheHudShowsThroughTheSkinsPanel) {
  fakes.host.SetReady("pass_qtvk", true);  // the skip button shows too
  Start();
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "openSkinsUIButton"));
  engine.RunFrames(script.GetRemainingFrames() + 5);
  ASSERT_TRUE(Game().skinsUiPanel->IsActiveInHierarchy());
  std::optional<PixelImage> shown = Draw("skins-panel-over-hud");
  if (!shown) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  ExpectNoneShowsThrough(*shown, {&Game().LevelText->GetGameObject(), Game().SettingsButton, Game().SkipButton},
                         "skins-panel-without-hud", "the panel");
}

// The bonus offer is a screen of its own over the completion panel: nothing of the panel's
// win text and coins shows through it (at 88% they showed as a faint second title by the
// offer's own), while the skip button, which stays up and takes its taps there, still shows
// as dimmed as over the completion panel.
TEST_F(EffectsPictureTest, NothingOfTheCompletionPanelShowsThroughTheBonusOffer) {
  fakes.host.SetReady("pass_qtvk", true);  // the skip button shows
  store.SetInt("CurrentLevel", 9);          // a tenth level: the offer follows
  Start();
  SortAllBut(0);
  engine.RunFrames(240);  // the completion panel, the offer's wait and its slide
  ASSERT_TRUE(Game().BonusLevelOfferPanel->GetGameObject().IsActiveInHierarchy());
  ASSERT_EQ(Game().BonusLevelOfferPanel->GetAnchoredPosition(), (Vec2{0, 0})) << "the offer is up";
  ASSERT_TRUE(Game().SkipButton->IsActiveInHierarchy());
  std::optional<PixelImage> shown = Draw("offer-over-completion");
  if (!shown) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  ExpectNoneShowsThrough(*shown, {&Game().WinText->GetGameObject(), &Game().WinCoinCount->GetGameObject()},
                         "offer-without-completion-texts", "the offer");
  const Rect skip = Game().SkipButton->GetComponent<RectTransform>()->GetWorldRect();
  const Color face = shown->At(static_cast<int>(skip.x + 0.1f * skip.width), kHeight - 1 - static_cast<int>(skip.Center().y));
  const Color backdrop = Game().BonusLevelOfferPanel->GetGameObject().GetComponent<Image>()->GetColor();
  // Over the completion panel it stands some 0.05 off the panel; through both panels 0.005.
  EXPECT_GT(std::fabs(Luminance(face) - Luminance(backdrop)), 0.03f) << "the skip button is lost in the offer";
}

// The gift that fills up on the completion panel is a box of its own: nothing of the board
// behind the panel shows through its empty part (at 22% white the beads and compartments
// showed through it, and the box read as a ghost of itself until it filled).
TEST_F(EffectsPictureTest, NothingOfTheBoardShowsThroughTheEmptyGift) {
  Start();
  SortAllBut(0);
  engine.RunFrames(200);  // the panel has faded in and the meter has filled a little
  ASSERT_TRUE(Game().GiftBackground->GetGameObject().IsActiveInHierarchy());
  const float filled = Game().GiftFill->GetFillAmount();
  ASSERT_LT(filled, 0.5f);
  std::optional<PixelImage> shown = Draw("gift-over-board");
  if (!shown) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  std::vector<GameObject*> scene{&Game().board->GetGameObject(), &Game().magTube->GetGameObject()};
  for (BallController* bead : Game().balls) scene.push_back(&bead->GetGameObject());
  for (GameObject* object : scene) object->SetActive(false);
  std::optional<PixelImage> without = Draw("gift-without-board");
  ASSERT_TRUE(without);
  // The empty part above the fill, clear of the box's rounded corners.
  const Rect box = Game().GiftBackground->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
  const float bottom = box.y + (filled + 0.1f) * box.height, top = box.Max().y - 0.1f * box.height;
  const Rect empty{box.x + 0.1f * box.width, bottom, 0.8f * box.width, top - bottom};
  EXPECT_LT(WorstDifference(*shown, *without, empty), 1.5f / 255) << "the board shows through the gift";
}

// The skins panel's two big buttons: nothing of their faces shows past their rounded corners
// (the sheen's corners, rounder for its size, stood out of the face as pale patches on the
// dark panel), and the video button's play mark, coin and count sit apart inside it (the
// mark stood on the button's edge touching the coin, and the count's box reached over the
// coin).
TEST_F(EffectsPictureTest, TheSkinsPanelsBigButtonsKeepInsideTheirFaces) {
  fakes.host.SetReady("shop_qtvk", true);  // the video button shows
  store.SetInt("EarnedCoins", 1000);       // and the unlock button is not dimmed
  Start();
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "openSkinsUIButton"));
  engine.RunFrames(script.GetRemainingFrames() + 5);
  std::vector<GameObject*> buttons{Game().skinsUiUnlockRandomButton, Game().skinsUiWatchRVButton};
  for (GameObject* button : buttons) {
    button->GetComponent<ButtonPulseController>()->StopPulse();  // at rest, its rect as drawn
  }
  auto rectOf = [](const GameObject* object) { return object->GetComponent<RectTransform>()->GetWorldRect(); };
  std::optional<PixelImage> shown = Draw("skins-big-buttons");
  if (!shown) MB_SKIP_ONLY_WITHOUT_GL(skipped);
  for (GameObject* button : buttons) button->SetActive(false);
  std::optional<PixelImage> without = Draw("skins-big-buttons-hidden");
  ASSERT_TRUE(without);
  for (GameObject* button : buttons) {
    button->SetActive(true);
    const Rect r = rectOf(button);
    // Just outside the face's rounded top corners (a quarter of its side round): 7% in from
    // a side, 5% to 6.5% down from the top.
    for (const bool right : {false, true}) {
      float worst = 0;
      for (float down = 0.05f; down <= 0.065f; down += 0.005f) {
        const int x = static_cast<int>(right ? r.Max().x - 0.07f * r.width : r.x + 0.07f * r.width);
        const int row = kHeight - 1 - static_cast<int>(r.Max().y - down * r.height);
        const Color a = shown->At(x, row), b = without->At(x, row);
        worst = std::max({worst, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
      }
      EXPECT_LT(worst, 0.04f) << button->GetName() << ": a pale patch past the " << (right ? "right" : "left")
                              << " corner";
    }
  }
  const Transform& row = *Game().skinsUiWatchRVButton->GetTransform().FindChild("CoinRow");
  const Rect face = rectOf(Game().skinsUiWatchRVButton);
  const Rect play = rectOf(&row.FindChild("PlayIcon")->GetGameObject());
  const Rect coin = rectOf(&row.FindChild("CoinIcon")->GetGameObject());
  const Rect count = rectOf(&row.FindChild("CoinCount")->GetGameObject());
  EXPECT_GT(play.x, face.x + 0.03f * face.width) << "the play mark inside the face";
  EXPECT_LT(play.Max().x, coin.x) << "the play mark clear of the coin";
  EXPECT_LT(coin.Max().x, count.x) << "the coin clear of the count";
  EXPECT_LT(count.Max().x, face.Max().x) << "the count inside the face";
}

}  // namespace
}  // namespace mb
