#include "app/ScreenshotCommand.h"

#include <iostream>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"

namespace mb {

int RunScreenshot(const RunOptions& options, const std::string& file) {
  Engine engine(EngineSettings{.seed = options.seed});
  Input input;
  input.Install(engine);
  input.Push(InputEvent::ScreenResize(options.width, options.height));
  BuildDemoScene(engine.GetScene(), engine.GetRandom());
  engine.RunFrames(options.frames);
  std::string error;
  const auto image = RenderOffscreen(engine.GetScene(), options.width, options.height, error);
  if (!image) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!WritePng(*image, file, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "wrote " << file << " (" << options.width << "x" << options.height << ", after "
            << options.frames << " frames)\n";
  return 0;
}

}  // namespace mb
