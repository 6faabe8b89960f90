/*
 * Starts a game session, attaches the autoplay player to the world's input and drives frames until
 * the run ends, in a plain loop or through a window. The session reports levels as they finish;
 * afterwards the summary is printed and the exit status settled. Recording is opened before the
 * first frame and finished last, once player and session are gone.
 */
#include "app/autoplay/AutoplayRun.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>

#include "app/GameSession.h"
#include "app/StopSignals.h"
#include "app/autoplay/AutoplayWindow.h"
#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

/// Frames on virtual clocks until the session is over or Ctrl-C stops it (as closing the
/// window stops a windowed run); a hard stop guards against a session that never ends.
void RunHeadlessSession(Engine& engine, const AutoplaySession& session, const AutoplayOptions& options,
                        std::ostream& err) {
  const StopSignals stop;
  // With the defaults this is (7200 + 4000) * 2 = 22400 frames. Widening first keeps a large
  // budget from overflowing int.
  const long long cap = (static_cast<long long>(options.frameBudget) + 4000) * (options.levels + 1);
  for (long long frame = 0; frame < cap && !session.IsOver() && !StopSignals::IsStopRequested(); ++frame) {
    // Each frame gets the fixed target time instead of a measured one, so the step doesn't depend
    // on the machine's speed.
    engine.Frame(engine.GetTargetFrameTime());
  }
  if (!session.IsOver() && StopSignals::IsStopRequested()) err << "The run was stopped before the player had finished.\n";
}

}  // namespace

// Frames, moves and seconds are summed over all outcomes, but only cleared ones count as complete:
// a cleared level of 1200 frames and an unfinished one of 300 give "1 level" and 1500 frames.
std::string DescribeRun(const std::vector<LevelOutcome>& outcomes, double wallSeconds) {
  int frames = 0, moves = 0, cleared = 0;
  double seconds = 0;
  for (const LevelOutcome& o : outcomes) {
    frames += o.frames;
    moves += o.moves;
    seconds += o.seconds;
    cleared += o.cleared ? 1 : 0;
  }
  return std::to_string(cleared) + (cleared == 1 ? " level" : " levels") + " complete in " + RoundedDecimal(seconds, 1) +
         " s of game time (" + std::to_string(frames) + " frames, " + std::to_string(moves) + " moves), " +
         RoundedDecimal(wallSeconds, 1) + " s of wall time";
}

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  std::unique_ptr<GameSession> game = GameSession::Start(options.run, err);
  if (!game) return 1;
  if (!options.run.recordFile.empty() && !game->StartRecording(options.run.recordFile, false, err)) return 1;
  int status = 0;
  GameWorld* world = &game->GetWorld();
  Engine& engine = game->GetEngine();
  {
    // Player and session refer to the world, so this inner scope ends them while the game still
    // exists.
    Autoplayer player(*world, AutoplaySettings{.seed = options.run.seed, .buySkins = options.buySkins});
    AutoplaySession session(*world, player,
                            SessionSettings{.levels = options.levels, .frameBudget = options.frameBudget});
    std::function<std::string()> levelFrameTimes;  // set while a window runs
    // levelFrameTimes is captured by reference and looked up at each report, so a function set
    // later is used and an empty one adds nothing. An uncleared level is left to the failure
    // message on err.
    session.SetReporter([&out, &levelFrameTimes](const LevelOutcome& outcome) {
      if (outcome.cleared) out << outcome.Describe() << (levelFrameTimes ? levelFrameTimes() : "") << std::endl;
    });
    world->input.AddSource(session);
    const auto started = std::chrono::steady_clock::now();
    if (options.headless) {
      RunHeadlessSession(engine, session, options, err);
    } else {
      status = RunWindowSession(engine, *world, session, options.run, levelFrameTimes, err);
    }
    // Must come before the session leaves scope, or the input would be left with a destroyed
    // source.
    world->input.RemoveSource(session);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    // GetPlayed also includes a level cut off midway, so its frames and moves are in the totals.
    if (status == 0) out << DescribeRun(session.GetPlayed(), wall.count()) << std::endl;
    if (status == 0 && options.buySkins) {
      const int bought = player.GetSkinsBought();
      out << bought << (bought == 1 ? " skin pack" : " skin packs") << " bought" << std::endl;
    }
    // A window closed early is a normal end. A headless run needs a stop request for that; one
    // that merely reached the frame cap goes on to fail below, with no failure text of its own.
    const bool closedEarly = (!options.headless || StopSignals::IsStopRequested()) && !session.IsOver();
    if (status == 0 && !closedEarly && !session.Succeeded()) {
      err << (session.GetFailure().empty()
                  ? std::string("The run stopped before every level was played.")
                  : "The autoplay run failed: " + session.GetFailure() + ".")
          << "\n";
      status = 1;
    }
  }
  // Runs whatever the status is; a failure here turns 0 into 1 but never replaces an earlier error
  // status.
  if (!game->FinishRecording(out, err) && status == 0) status = 1;
  return status;
}

}  // namespace mb
