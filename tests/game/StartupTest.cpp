// Start-up of the game: what it asks of the services at creation and on its first frame,
// the haptics default, the remote settings, the splash screen and the camera.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/board/BoardController.h"
#include "src/game/Progress.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Gives lines.size() when the line is missing, so callers must compare the result with the size
// before they rely on it.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

using StartupTest = StartupFixture;

TEST_F(StartupTest, AtCreationTheHandlersAreRegisteredBeforeRemoteSettingsStartWithTheGamesKey) {
  // Runs no frame, so the log holds just the calls made at creation. The exact list also fixes
  // their order: with the handlers in place first, an early answer from the service finds someone
  // to receive it.
  Build();
  EXPECT_THAT(fakes.remoteSettings.GetLog().GetLines(),
              ElementsAre("AddSettingsLoadedHandler(1)", "AddSettingsErrorHandler(2)",
                          "InitRemoteSettings(" + content.settings.remoteSettingsAppKey + ")"));
  EXPECT_EQ(content.settings.remoteSettingsAppKey, "5f3c9a1e") << "the key comes from tuning.json";
  EXPECT_EQ(fakes.host.GetLog().Count("OpenPlacementAd"), 0) << "the banner waits for the first frame";
}

TEST_F(StartupTest, FirstFrameOpensTheBannerAndPreparesAnalyticsBeforeTheLevelIsReported) {
  Start();
  // The journal holds the calls to the different services in one sequence, which is what makes
  // their order comparable.
  const std::vector<std::string> calls = fakes.journal.GetLines();
  EXPECT_THAT(calls, Contains("OpenPlacementAd(banner, no callback)"));
  const std::size_t init = IndexOf(calls, "InitAnalytics()");
  const std::size_t started = IndexOf(calls, "SendProgressionEvent(Start, level1)");
  // Proves that the start event was sent at all. A missing InitAnalytics needs no check of its
  // own: its index would be the size, which fails the comparison below.
  ASSERT_LT(started, calls.size());
  EXPECT_LT(init, started);
  EXPECT_THAT(calls, Contains("TrackProgress(100, 1)"));
  EXPECT_THAT(calls, Contains("ReportLevelStart(0)")) << "level points name the zero-based index";
  EXPECT_EQ(fakes.analytics.GetLog().Count("InitAnalytics"), 1);
  EXPECT_EQ(engine->GetTargetFrameRate(), 60);
}

TEST_F(StartupTest, ClosingTheGameTakesItsHandlersBack) {
  Start();
  ASSERT_EQ(fakes.remoteSettings.GetHandlerCount(), 2);
  // Destroys the game while the fakes live on, as they belong to the fixture. A handler left
  // behind would be called on a destroyed game by the delivery below.
  world.reset();
  EXPECT_EQ(fakes.remoteSettings.GetHandlerCount(), 0);
  fakes.remoteSettings.DeliverSettings({{"Interstitials", std::string("45b")}});  // reaches no one
}

TEST_F(StartupTest, DeliveredRemoteSettingsSetTheInterstitialValues) {
  struct Case {
    RemoteValue value;
    float frequency;
    int limit;
  };
  // A number followed by a letter sets both values: " 45b " gives 45 and 2, blanks ignored, and
  // "20E" gives 20 and 5 despite the capital. An unusable letter, as in "60z", keeps the number
  // but gives the limit 1. Without a letter, without a number or with a value that is not text,
  // the result is 30 and 1.
  for (const Case& c : {Case{std::string(" 45b "), 45, 2}, Case{std::string("20E"), 20, 5},
                        Case{std::string("60z"), 60, 1}, Case{std::string("7"), 30, 1},
                        Case{std::string("xy"), 30, 1}, Case{12.0, 30, 1}}) {
    // A new game for each case keeps the values of the case before from passing for a fallback.
    Restart();
    fakes.remoteSettings.DeliverSettings({{"Interstitials", c.value}});
    EXPECT_FLOAT_EQ(Game().adFrequency, c.frequency);
    EXPECT_EQ(Game().preventInterstitialsBeforeLevel, c.limit);
  }
}

TEST_F(StartupTest, HapticsAreSwitchedOnOnlyWhenNoSettingExists) {
  Start();
  EXPECT_EQ(StoredInt("EnableHaptic"), 1);
  EXPECT_TRUE(Game().enableHaptic);

  // A stored 0 and a missing key both read as off, so start-up has to ask whether the key exists
  // and not what it holds.
  store.SetInt("EnableHaptic", 0);
  Restart();
  EXPECT_EQ(StoredInt("EnableHaptic"), 0) << "a stored choice is never overwritten";
  EXPECT_FALSE(Game().enableHaptic);
}

TEST_F(StartupTest, TheFeatureSwitchesAreForcedWhateverTheContentSays) {
  // Each switch is set to the opposite of what is expected below, so a value taken over from the
  // content would show.
  content.settings.enableLastBeadShine = true;
  content.settings.enableSwirlOnComplete = true;
  content.settings.enableTransparentDividers = false;
  Start();
  EXPECT_FALSE(Game().enableLastBeadShine);
  EXPECT_FALSE(Game().enableSwirlOnComplete);
  EXPECT_TRUE(Game().enableTransparentDividers);
}

TEST_F(StartupTest, BeaconsAreMadeOnceAndWaitHidden) {
  Start();
  ASSERT_EQ(Game().beacons.size(), static_cast<std::size_t>(content.settings.numberOfBeadsToShine));
  for (GameObject* beacon : Game().beacons) EXPECT_FALSE(beacon->IsActiveSelf());
  // A second load must reuse the beacons; making them on each load would double the number.
  Game().LoadLevel();
  EXPECT_EQ(Game().beacons.size(), static_cast<std::size_t>(content.settings.numberOfBeadsToShine));
}

TEST_F(StartupTest, TheBonusOfferWaitsOffScreen) {
  Start();
  ASSERT_NE(Game().BonusLevelOfferPanel, nullptr);
  // The panel is active from the start and is kept out of sight by its position alone, so the
  // checks below are on where it is.
  EXPECT_TRUE(Game().BonusLevelOfferPanel->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Game().BonusLevelOfferPanel->GetAnchoredPosition(),
            Game().BonusLevelOfferPanelStartPosition->GetAnchoredPosition());
  EXPECT_LE(Game().BonusLevelOfferPanel->GetWorldRect().Max().y, 0) << "below the screen";
}

TEST_F(StartupTest, SplashFadesOutAndEndsInactive) {
  Start();
  GameObject* panel = Game().SplashScreenPanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsActiveSelf());
  EXPECT_NE(Game().currentLevel, nullptr) << "the level loads behind the splash";
  // Samples the fade at 0.15 s, when the image must be partly transparent. After another 0.15 s
  // the fade must be over, the panel inactive and both its images at exactly 0.
  RunSeconds(0.15);
  const float halfway = Game().SplashScreenImage->GetAlpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  EXPECT_TRUE(panel->IsActiveSelf());
  RunSeconds(0.15);
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_EQ(Game().SplashScreenImage->GetAlpha(), 0.0f);
  EXPECT_EQ(panel->GetComponent<Image>()->GetAlpha(), 0.0f);
}

TEST_F(StartupTest, OneSecondAfterTheLoadTheLevelIsReadyToStart) {
  Start();
  EXPECT_EQ(Game().TapToStartText->GetText(), "珠子加载中...");
  // The extra tenth of a second leaves room for the frame in which the one-second wait runs out.
  RunSeconds(1.1);
  EXPECT_EQ(Game().TapToStartText->GetText(), "点击开始游戏");
  EXPECT_TRUE(Game().gameInProgress);
}

// The camera sees every compartment of every board between the HUD at the top of a
// portrait phone and the color buttons at the bottom.
TEST_F(StartupTest, CameraShowsEveryCompartmentOfEveryBoard) {
  Start();
  const Camera& camera = *Game().mainCamera;
  const Transform& eye = camera.GetTransform();
  // Half the height of the view at distance 1. The field of view is taken as vertical, so the
  // width follows from the aspect below.
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
  const float aspect = 1242.0f / 2688.0f;
  ASSERT_EQ(Game().boards.size(), content.boards.size());
  for (std::size_t b = 0; b < content.boards.size(); ++b) {
    const Transform& boardFrame = Game().boards[b]->GetTransform();
    for (const CompartmentDef& home : content.boards[b].homeCompartments) {
      // The three loops visit the eight corners of the box around a compartment: both ends in x
      // and z, at the floor and at the top of the wall.
      for (const float sx : {-0.5f, 0.5f}) {
        for (const float sz : {-0.5f, 0.5f}) {
          for (const float y : {0.0f, home.wallHeight}) {
            // The size has two components, and its y is the depth along the board's z axis.
            const Vec3 corner = home.position + Vec3{sx * home.size.x, y, sz * home.size.y};
            const Vec3 local = eye.InverseTransformPoint(boardFrame.TransformPoint(corner));
            // Has to come before the divisions: a point behind the camera would give mirrored
            // values that could still lie within the limits.
            ASSERT_GT(local.z, 0) << "in front of the camera";
            // Scales the corner so that -1 and 1 are the screen edges. At depth 10 with tanHalf
            // 0.5, half the height is 5 and half the width 5 * 0.462 = 2.31.
            const float x = local.x / (local.z * tanHalf * aspect);
            const float up = local.y / (local.z * tanHalf);
            const std::string where = content.boards[b].name;
            EXPECT_LE(std::fabs(x), 1.0f) << where;
            // On this scale the two limits keep the lowest eighth and the top tenth of the screen
            // free of the board.
            EXPECT_GT(up, -0.75f) << "above the color buttons: " << where;
            EXPECT_LT(up, 0.8f) << "below the level title: " << where;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace mb::test
