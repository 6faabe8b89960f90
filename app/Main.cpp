// magbead: the game, its headless runner and its tools, one executable.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "app/CommandLine.h"
#include "app/GalleryCommand.h"
#include "app/PrefsCommand.h"
#include "app/RunOptions.h"
#include "app/ScreenshotCommand.h"
#include "app/ThrowawayProfile.h"
#include "app/ValidateCommand.h"
#include "app/WindowRun.h"
#include "app/replay/ReplayCommand.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/CheckLevels.h"
#include "app/autoplay/GameBench.h"
#include "app/autoplay/WorkerProcesses.h"
#include "engine/core/Log.h"
#include "engine/prefs/OpenPrefStore.h"

namespace mb {
namespace {

/// The player's own profile: `magbead` under the user's data directory.
std::string PlayerProfileDir() { return DefaultProfileDir("magbead"); }

/// The game's run options from the command line; the player's own profile unless one is named.
RunOptions GameRun(const CommandValues& v) {
  RunOptions run;
  run.profileDir = v.profile.empty() ? PlayerProfileDir() : v.profile;
  run.contentDir = v.content;
  run.seed = v.seed;
  run.frames = v.frames;
  run.verbose = v.verbose;
  run.recordFile = v.record;
  run.beads = v.beads;
  ParseSize(v.size, run.width, run.height);  // the parser has checked it
  return run;
}

int RunAutoplayForm(const CommandValues& v) {
  AutoplayOptions options;
  options.run = GameRun(v);
  options.levels = v.levels;
  options.headless = v.headless;
  options.frameBudget = v.frameBudget;
  options.buySkins = v.buySkins;
  return RunAutoplay(options, std::cout, std::cerr);
}

int TakeScreenshot(const RunOptions& run, const CommandValues& v) {
  ScreenshotPlayer player;
  if (v.autoplay) {
    player = [seed = v.seed](GameWorld& world) -> std::unique_ptr<InputSource> {
      return std::make_unique<Autoplayer>(world, AutoplaySettings{.seed = seed});
    };
  }
  if (v.skins) player = SkinsPanelOpener();
  return RunScreenshot(run, v.file, player);
}

/// A picture never changes anyone's progress: without --profile it is taken on a fresh
/// profile that is removed afterwards.
int RunScreenshotForm(const CommandValues& v) {
  if (!v.profile.empty()) return TakeScreenshot(GameRun(v), v);
  std::string error;
  const std::optional<ThrowawayProfile> throwaway = ThrowawayProfile::Make(error);
  if (!throwaway) {
    std::cerr << error << "\n";
    return 1;
  }
  RunOptions run = GameRun(v);
  run.profileDir = throwaway->GetDir();
  const int status = TakeScreenshot(run, v);
  Log::SetFile("");  // before the throwaway folder goes
  return status;
}

int RunForm(const CommandLine& line) {
  const CommandValues& v = line.values;
  switch (line.form) {
    case Form::Window: return RunWindow(GameRun(v));
    case Form::Headless: return RunHeadless(GameRun(v));
    case Form::Autoplay: return RunAutoplayForm(v);
    case Form::CheckLevels: {
      const CheckSettings settings{.seed = v.seed, .frameBudget = v.frameBudget,
                                   .jobs = v.jobs > 0 ? v.jobs : MachineCores(), .allPacks = v.allPacks};
      return RunCheckLevels(v.content, settings, std::cout, std::cerr);
    }
    case Form::Screenshot: return RunScreenshotForm(v);
    case Form::Gallery: return RunGallery(v.dir, v.moment, std::cout, std::cerr);
    case Form::Validate: return RunValidateCommand(v.dir, std::cout, std::cerr);
    case Form::Prefs:
      return RunPrefsCommand(v.profile.empty() ? PlayerProfileDir() : v.profile, v.key, std::cout, std::cerr);
    case Form::Replay:
      return RunReplay(ReplaySettings{.file = v.file, .headless = v.headless, .screenshot = v.screenshot,
                                      .contentDir = v.content},
                       std::cout, std::cerr);
    case Form::Bench:
      return RunBenchCommand(BenchSettings{.beads = v.beads, .frames = v.frames, .seed = v.seed}, std::cout,
                             std::cerr);
  }
  return 1;
}

/// --size and --beads let a user ask for more than the machine holds. Nothing is unwound:
/// cleaning up would need memory too, and every stored value is already on disk.
void OutOfMemory() {
  std::fflush(stdout);  // the lines printed so far (its buffer is already there)
  static const char sentence[] = "Not enough memory for this run; a smaller --size or --beads needs less.\n";
  [[maybe_unused]] const ssize_t written = ::write(2, sentence, sizeof sentence - 1);
  ::_exit(1);
}

}  // namespace
}  // namespace mb

int main(int argc, char** argv) {
  int status = 0;
  const std::optional<mb::CommandLine> line = mb::ParseCommandLine(argc, argv, std::cout, std::cerr, status);
  if (!line) return status;
  std::set_new_handler(mb::OutOfMemory);
  return mb::RunForm(*line);
}
