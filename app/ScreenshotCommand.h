#pragma once
// `magbead screenshot FILE`: runs the scene for some frames on virtual clocks, draws it
// offscreen (no display needed) and writes an opaque PNG.

#include <functional>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "engine/input/InputSource.h"

namespace mb {

class GameWorld;

/// Makes an input source that plays during the frames before the picture (the autoplay
/// player, say); it is fed to the game's input for those frames.
using ScreenshotPlayer = std::function<std::unique_ptr<InputSource>(GameWorld&)>;

/// Taps the button that opens the skins panel once the splash screen is gone, so that the
/// picture shows the panel open.
ScreenshotPlayer SkinsPanelOpener();

/// Uses options.frames, options.width and options.height; returns the exit status.
int RunScreenshot(const RunOptions& options, const std::string& file,
                  const ScreenshotPlayer& player = {});

}  // namespace mb
