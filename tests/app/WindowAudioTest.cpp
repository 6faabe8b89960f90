// The window's sound follows the desktop host: muted exactly while a full-screen ad is up.
// SDL's dummy audio driver stands in for a sound card.

#include "app/WindowAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"
#include "src/services/desktop/DesktopServices.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

class WindowAudioTest : public ::testing::Test {
 protected:
  WindowAudioTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.emplace();
    desktop.emplace(engine, profile.Path());
  }

  testing::ProfileDir profile;
  std::optional<WindowAudio> audio;  // outlives the engine, as in the window
  Engine engine;
  std::optional<DesktopServices> desktop;
};

TEST_F(WindowAudioTest, MutedExactlyWhileAFullScreenAdIsUp) {
  if (!audio->HasDevice()) GTEST_SKIP() << "no dummy audio driver here";
  audio->Install(engine);
  DesktopHost& host = desktop->GetHost();
  audio->FollowAdMute(host);
  EXPECT_FALSE(audio->GetSystem().IsMuted());

  host.OpenPlacementAd("pass_qtvk");
  EXPECT_TRUE(audio->GetSystem().IsMuted());
  host.GetFullScreenAd()->PressClose();
  EXPECT_FALSE(audio->GetSystem().IsMuted());

  host.OpenPlacementAd("pass_qtvk");
  engine.RunFor(10);  // played out
  EXPECT_EQ(host.GetFullScreenAd(), nullptr);
  EXPECT_FALSE(audio->GetSystem().IsMuted());
}

TEST_F(WindowAudioTest, FollowingAHostWhoseAdIsAlreadyUpStartsMuted) {
  if (!audio->HasDevice()) GTEST_SKIP() << "no dummy audio driver here";
  audio->Install(engine);
  DesktopHost& host = desktop->GetHost();
  host.OpenPlacementAd("pass_qtvk");
  audio->FollowAdMute(host);
  EXPECT_TRUE(audio->GetSystem().IsMuted());
}

}  // namespace
}  // namespace mb
