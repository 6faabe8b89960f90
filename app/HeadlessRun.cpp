/*
 * Plays a session for a set number of frames, each given the engine's target frame time instead of
 * measured time, and returns 1 when starting or recording fails.
 */
#include <iostream>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "app/StopSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace mb {

int RunHeadless(const RunOptions& options) {
  std::unique_ptr<GameSession> session = GameSession::Start(options, std::cerr);
  if (!session) return 1;
  if (!options.recordFile.empty() && !session->StartRecording(options.recordFile, false, std::cerr)) return 1;
  int frames = 0;
  {
    const StopSignals stop;  // Ctrl-C ends the run as the last frame would
    Engine& engine = session->GetEngine();
    for (; frames < options.frames && !StopSignals::IsStopRequested(); ++frames) engine.Frame(engine.GetTargetFrameTime());
  }
  // A stop asked for during the last frame still counts as finished, because frames has then
  // reached options.frames.
  Log::Info(std::string(frames < options.frames ? "headless run stopped after " : "headless run finished after ") +
            std::to_string(frames) + " frames");
  return session->FinishRecording(std::cout, std::cerr) ? 0 : 1;
}

}  // namespace mb
