/*
 * Plays a recording through a new GameSession and turns the outcome into an exit status. RunReplay
 * does what can be refused early: it loads the file, compares version and content through
 * Mismatch, and makes the throwaway folder. PlayRecording then starts the session from the
 * recorded settings, feeds it the frames, prints the fingerprint and compares it with the recorded
 * one. Failures end in a return of 1, and the session is gone before the folder it used.
 */
#include "app/replay/ReplayCommand.h"

#include <optional>
#include <ostream>

#include "app/DesktopOverlay.h"
#include "app/GameSession.h"
#include "app/ThrowawayProfile.h"
#include "app/replay/GameFingerprint.h"
#include "app/replay/ReplayPlayback.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Offscreen.h"
#include "engine/render/PixelImage.h"
#include "src/services/ExitGameManager.h"

namespace mb {
namespace {

/// A sentence when the recording was made by another game than this one: it would play
/// the same input into other rules and end somewhere else.
std::string Mismatch(const ReplaySettings& settings, const ReplayStart& start) {
  // Tested before the content, so a recording that differs in both gets the advice about the
  // version.
  if (start.version != GameVersion()) {
    return settings.file + " was recorded by magbead " + start.version + "; this is magbead " + GameVersion() +
           ", which would not play it the same. Replay it with magbead " + start.version + ".";
  }
  if (start.contentHash != ContentHash(settings.contentDir)) {
    const std::string here = settings.contentDir.empty() ? "the bundled content" : "the content of " + settings.contentDir;
    return settings.file + " was recorded with other content (" + start.contentHash + ") than " + here + " (" +
           ContentHash(settings.contentDir) + "). Replay it with the content it was recorded with (--content DIR).";
  }
  // Empty means that both match; RunReplay goes on only then.
  return "";
}

/// The window's game as it was recorded: the desktop stand-ins' panels over it, and the
/// exit panel's confirmation quitting.
void BuildLikeTheWindow(GameSession& session) {
  // This must be set before the first frame is played, or a recorded confirmation would meet an
  // exit panel that behaves differently.
  if (ExitGameManager* exit = session.GetWorld().exitGameManager) exit->quitOnConfirm = true;
  DesktopOverlay::Build(session.GetEngine().GetScene(), session.GetDesktop().GetHost(),
                        session.GetDesktop().GetRatePrompt());
}

/// The final state at the final screen's size: a run whose window was resized laid its UI
/// out for that size, not the one it started at.
bool WritePicture(GameSession& session, const ReplaySettings& settings, std::ostream& out, std::ostream& err) {
  RendererSettings renderer;
  // The renderer settings only borrow the world's models and icons, so the session has to stay
  // alive through the render.
  renderer.models = &session.GetWorld().models;
  renderer.icons = &session.GetWorld().icons;
  const int width = session.GetWorld().input.GetScreenWidth();
  const int height = session.GetWorld().input.GetScreenHeight();
  std::string error;
  const auto image = RenderOffscreen(session.GetEngine().GetScene(), width, height, error, renderer);
  // The order matters: the image is dereferenced only once it is known to exist. Both calls report
  // through the same error string.
  if (!image || !WritePng(*image, settings.screenshot, error)) {
    err << error << "\n";
    return false;
  }
  out << "wrote " << settings.screenshot << " (" << width << "x" << height << ")\n";
  return true;
}

int PlayRecording(const ReplaySettings& settings, const mb::Replay& replay, const std::string& profileDir,
           std::ostream& out, std::ostream& err) {
  const ReplayStart& start = replay.start;
  RunOptions run;
  run.profileDir = profileDir;
  run.contentDir = settings.contentDir;
  run.seed = start.seed;
  run.width = start.width;
  run.height = start.height;
  // The recorded preferences go into a memory store handed to the session, so the game starts from
  // the values the recorded run started with.
  std::unique_ptr<GameSession> session =
      GameSession::Start(run, err, {}, std::make_unique<MemoryPrefStore>(start.prefs));
  if (!session) return 1;
  if (start.overlay) BuildLikeTheWindow(*session);
  if (settings.headless) {
    // Headless frames are fed one after another with no waiting here; the window path leaves the
    // pacing to PlayInWindow.
    for (const ReplayFrame& frame : replay.frames) PlayFrame(session->GetWorld(), frame);
  } else if (!PlayInWindow(session->GetWorld(), replay, err)) {
    return 1;
  }
  const std::string fingerprint = GameFingerprint(session->GetWorld());
  out << "replayed " << settings.file << " (" << replay.frames.size() << " frames): " << fingerprint << std::endl;
  // The picture comes before the comparison, so a replay that ended in another state still leaves
  // one to look at. If it cannot be written, the run ends here with 1.
  if (!settings.screenshot.empty() && !WritePicture(*session, settings, out, err)) return 1;
  if (fingerprint != replay.fingerprint) {
    err << "The replay ended in another state than the recorded run, which ended in: " << replay.fingerprint
        << ".\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunReplay(const ReplaySettings& settings, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<mb::Replay> replay = LoadReplay(settings.file, error);
  if (!replay) {
    err << error << "\n";
    return 1;
  }
  if (const std::string mismatch = Mismatch(settings, replay->start); !mismatch.empty()) {
    err << mismatch << "\n";
    return 1;
  }
  const std::optional<ThrowawayProfile> throwaway = ThrowawayProfile::Make(error);
  if (!throwaway) {
    err << error << "\n";
    return 1;
  }
  // The session is local to PlayRecording and is destroyed by the time this returns, while the
  // folder lives until the end of RunReplay.
  const int status = PlayRecording(settings, *replay, throwaway->GetDir(), out, err);
  Log::SetFile("");  // before the throwaway folder goes
  return status;
}

}  // namespace mb
