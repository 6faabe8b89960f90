#pragma once
// `magbead bench`'s drawing figures: frames of play drawn as the window draws them, in a real
// window where a display is found (the swap included), else offscreen (waiting for the GPU),
// each frame's drawing timed apart from the game's frame.

#include <string>

namespace mb {

class Autoplayer;
class Engine;
class GameWorld;

struct DrawingFigures {
  bool drawn = false;       ///< false: no GL context here, `where` says why
  std::string where;        ///< "a window" or "offscreen", or why nothing was drawn
  std::string renderer;     ///< the GL version and renderer
  int width = 0, height = 0;
  int frames = 0;
  double drawMs = 0, drawP95Ms = 0;    ///< one frame's picture, over every frame
  double frameMs = 0, frameP95Ms = 0;  ///< a frame with a physics step and its picture
};

/// Plays `frames` frames (the player acting before each) and draws each at `width` x `height`.
DrawingFigures MeasureDrawing(Engine& engine, GameWorld& world, Autoplayer& player, int frames, int width,
                              int height);

/// "  drawing in a window, 540x1170 (...): median 3.1 ms, p95 ...; frame with a step and its
/// drawing: median ..., p95 ... (goal under 16.7 ms)".
std::string DescribeDrawing(const DrawingFigures& figures);

}  // namespace mb
