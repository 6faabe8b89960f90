#pragma once
// A stand-in scene for the window and screenshots until the game builds its own: a board
// with four compartments, 101 beads of four colors, the magnet tube, and a canvas with the
// level title, the tap-to-start text and four color buttons.

#include <array>

#include "engine/core/Math.h"

namespace mb {

class Scene;
class Random;

struct DemoScenePalette {
  Color background{0.55f, 0.78f, 0.93f, 1};   ///< the camera's clear color
  Color board{0.96f, 0.93f, 0.86f, 1};        ///< the board's top
  Color divider{0.84f, 0.80f, 0.72f, 1};
  std::array<Color, 4> beads{{{0.93f, 0.22f, 0.25f, 1},    // red
                              {0.20f, 0.55f, 0.95f, 1},    // blue
                              {0.99f, 0.80f, 0.15f, 1},    // yellow
                              {0.30f, 0.80f, 0.35f, 1}}};  // green
};

struct DemoSceneSettings {
  int beadCount = 101;
  const char* beadMesh = "sphere";  ///< a built-in mesh id
  DemoScenePalette palette;
};

/// Fills `scene` with the demo; bead positions come from `random`.
void BuildDemoScene(Scene& scene, Random& random, const DemoSceneSettings& settings = {});

}  // namespace mb
