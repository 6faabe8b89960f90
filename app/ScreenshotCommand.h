#pragma once
// `magbead screenshot FILE`: runs the scene for some frames on virtual clocks, draws it
// offscreen (no display needed) and writes an opaque PNG.

#include <string>

#include "app/RunOptions.h"

namespace mb {

/// Uses options.frames, options.width and options.height; returns the exit status.
int RunScreenshot(const RunOptions& options, const std::string& file);

}  // namespace mb
