#include <iostream>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "engine/core/Log.h"

namespace mb {

int RunHeadless(const RunOptions& options) {
  std::unique_ptr<GameSession> session = GameSession::Start(options, std::cerr);
  if (!session) return 1;
  if (!options.recordFile.empty() && !session->StartRecording(options.recordFile, false, std::cerr)) return 1;
  session->GetEngine().RunFrames(options.frames);
  Log::Info("headless run finished after " + std::to_string(options.frames) + " frames");
  return session->FinishRecording(std::cout, std::cerr) ? 0 : 1;
}

}  // namespace mb
