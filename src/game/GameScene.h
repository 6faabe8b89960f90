#pragma once
// The whole game scene, built from the content: the "GameManager" object with its
// settings, records and references, the main camera, the boards, tubes and floor surface,
// the bead and level templates, the overlay canvas with every UI element the game uses,
// and the tutorial guide; plus the engine modules the game needs (input, pointer events,
// tweens, physics) and the models and icons a renderer draws the game with. Used alike by
// the headless run, the window and the tests:
//
//   FakeServices fakes;  MemoryPrefStore store;   // outlive the engine's scene
//   Engine engine;
//   auto world = BuildGame(engine, content, store, fakes.GetServices());
//   engine.RunFrames(2);                          // start-up, first level loaded
//
// The GameManager object wakes (its at-creation steps) when BuildGame returns; its
// first-frame steps load the first level. The content must have passed CheckContent.

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/IconData.h"
#include "engine/core/Model.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "src/game/Content.h"
#include "src/services/Services.h"

namespace mb {

class Camera;
class Canvas;
class ExitGameManager;
class GameManager;
class Guide_scr;
class PlayerOptionsFile;
class PrefStore;

struct GameOptions {
  /// The screen in pixels before the first frame (a window or a test sets it; headless
  /// runs default to the reference phone screen).
  std::optional<Screen> screen;
  /// The player's options of our own (color-blind symbols); null keeps them in memory.
  PlayerOptionsFile* playerOptions = nullptr;
};

/// The engine modules of the game and the main objects of its scene. Keep it alive while
/// the engine runs frames; destroying it destroys the scene's objects (their OnDestroy runs
/// while the modules still exist) and then takes the modules out of the engine.
class GameWorld {
 public:
  explicit GameWorld(Engine& engine);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  Engine& engine;
  Input input;
  EventSystem events{input};
  PhysicsWorld physics;
  TweenRunner tweens{engine};
  /// The skin objects' models and the skin objects' and packs' icons, for a renderer.
  ModelLibrary models;
  IconLibrary icons;

  GameManager* gameManager = nullptr;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  Guide_scr* guide = nullptr;
  /// Answers the back key; its quitOnConfirm is for the window to set.
  ExitGameManager* exitGameManager = nullptr;
};

/// Builds the scene in `engine` (whose scene should be empty). `store` and the services
/// must outlive the returned world.
std::unique_ptr<GameWorld> BuildGame(Engine& engine, const GameContent& content, PrefStore& store,
                                     const Services& services, const GameOptions& options = {});

}  // namespace mb
