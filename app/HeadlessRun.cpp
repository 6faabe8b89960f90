#include <iostream>

#include "app/RunOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace mb {

int RunHeadless(const RunOptions& options) {
  Engine engine(EngineSettings{.seed = options.seed});
  engine.RunFrames(options.frames);
  Log::Info("headless run finished after " + std::to_string(options.frames) + " frames");
  return 0;
}

}  // namespace mb
