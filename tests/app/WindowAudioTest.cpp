// The window's sound follows the desktop host: muted exactly while a full-screen ad is up.
// SDL's dummy audio driver stands in for a sound card.

#include "app/WindowAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "src/services/desktop/DesktopServices.h"
#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

class WindowAudioTest : public ::testing::Test {
 protected:
  WindowAudioTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.emplace(notices);
    desktop.emplace(engine, profile.Path());
  }

  testing::ProfileDir profile;
  std::ostringstream notices;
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

TEST(WindowAudioNoDeviceTest, SaysOnceThatThereIsNoSoundAndNothingElse) {
  // An output that does not exist: the sound system's own complaints would fill stderr.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "magbead-no-such-device", 1);
  std::vector<std::string> logged;
  std::ostringstream notices;
  ::testing::internal::CaptureStderr();
  {
    const Log::Capture capture([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const WindowAudio audio(notices);
    EXPECT_FALSE(audio.HasDevice());
  }
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  EXPECT_EQ(stderrText, "");
  EXPECT_EQ(notices.str(), "No sound: no sound device could be opened, so the game plays silently.\n");
  bool why = false;
  for (const std::string& line : logged) why = why || line.rfind("no sound: ", 0) == 0;
  EXPECT_TRUE(why) << "the reason is in the log";
}

}  // namespace
}  // namespace mb
