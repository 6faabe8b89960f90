#pragma once
// `magbead bench`'s drawing figures: frames of play drawn as the window draws them, in a real
// window where a display is found (the swap included), else offscreen (waiting for the GPU).
// Blocks of frames take turns: drawn one after the other (each frame's drawing timed apart
// from the game's frame), and overlapped as the window runs frames that do not fit (each
// picture shaded while the next frame's logic and physics run; see PicturePresenter).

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
  int frames = 0;            ///< frames drawn in either order
  // One after the other:
  double drawMs = 0, drawP95Ms = 0;    ///< one frame's picture and its swap, over every frame
  double frameMs = 0, frameP95Ms = 0;  ///< a frame with a physics step, then its picture
  // Overlapped:
  double overlappedMs = 0, overlappedP95Ms = 0;  ///< wall time between swaps, a physics step in it
  double handOverMs = 0;   ///< median of the picture's setup on the main thread, to the flush
  double swapWaitMs = 0;   ///< median wait at the swap for the shading left
};

/// Plays `frames` frames (the player acting before each) and draws each at `width` x `height`.
DrawingFigures MeasureDrawing(Engine& engine, GameWorld& world, Autoplayer& player, int frames, int width,
                              int height);

/// Two lines: "  drawing in a window, 540x1170 (...), one after the other: median 3.1 ms, ..."
/// and "  frame as the window runs it ...: median ..., p95 ... (goal under 16.7 ms), ...".
std::string DescribeDrawing(const DrawingFigures& figures);

}  // namespace mb
