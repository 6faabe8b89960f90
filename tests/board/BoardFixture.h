#pragma once
// A headless game scene for board play: engine, physics, tweens and scripted input, a
// GameManager (its own start-up kept out: its component stays disabled) with the bundled
// content's colors, skins, bead templates, boards and tubes built by the game's builders;
// levels load through the game's own LoadLevel, and the reset does what the game does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/board/SurfaceController.h"
#include "src/game/Content.h"
#include "src/game/GameManager.h"
#include "src/services/testing/FakeServices.h"

namespace mb::test {

/// The bundled content, loaded once.
const GameContent& BundledContent();

class BoardFixture : public ::testing::Test {
 protected:
  BoardFixture();
  ~BoardFixture() override;

  /// A standard level with these colors on board `boardIndex` (tube 0), `beadCount` + 1 beads.
  LevelController MakeLevel(std::vector<BallColor> colors, int boardIndex = 0, int beadCount = 100);
  /// Plays `level` through the game's own load: it becomes the only level template (in
  /// colors, and in skins when gm->skinMode is Skin with gm->currentSkinPackIndex), the
  /// stored progress points at it, and GameManager::LoadLevel clones it, sets up its board
  /// and tube and places every bead.
  void LoadLevel(const LevelController& level);
  /// What the game does before the next load: beads destroyed, groups and counts cleared.
  void ResetLevel();

  static int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
  void RunSeconds(double seconds) { engine.RunFrames(FramesFor(seconds)); }
  double Now() const { return engine.GetTime().time; }

  BoardController& Board() { return *gm->board; }
  MagTubeController& Tube() { return *gm->magTube; }
  HomeCompartmentController& Home(int n) { return *gm->board->homeCompartments.at(n); }
  int CountBeads(const std::vector<BallController*>& beads, bool (*test)(const BallController&));
  int BeadsOfColor(BallColor color) const;
  /// Haptic calls of one pattern ("LightImpact" or "Failure") since the log was cleared.
  int Haptics(const std::string& pattern);
  /// Adds a board built from `def` to the game's boards; returns its index.
  int AddBoard(const BoardDef& def);
  /// The compartment whose footprint holds the point's x and z; -1 for none.
  int CompartmentAt(Vec3 world) const;

  Engine engine;
  PhysicsWorld physics;
  TweenRunner tweens{engine};
  Input input;
  ScriptedInput script;
  FakeServices fakes;
  GameManager* gm = nullptr;
  SurfaceController* surface = nullptr;
  LevelController* levelObject = nullptr;  ///< the clone of the level being played

 private:
  void BuildContent();
};

}  // namespace mb::test
