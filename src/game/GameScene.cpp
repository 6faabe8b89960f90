/*
 * Sets up the playable scene in an engine and takes it down again. Constructing the world
 * registers input, pointer events, physics and tweens; the build then fills the model and icon
 * libraries and creates the game's objects. The manager comes first because several builders take
 * it and store their objects in it, and it is activated last.
 */
#include "src/game/GameScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "src/board/BoardLayers.h"
#include "src/game/GameManager.h"
#include "src/game/GameSceneLibraries.h"
#include "src/game/GameSceneLook.h"
#include "src/game/GameSceneParts.h"
#include "src/ui/SoundManager_ZRTPW.h"

namespace mb {

GameWorld::GameWorld(Engine& e) : engine(e) {
  input.Install(engine);
  events.Install(engine);
  engine.AddSystem(physics);
  engine.Provide(&physics);
  engine.AddSystem(tweens);
  engine.Provide(&tweens);
  ConfigureBoardLayers(physics);
}

GameWorld::~GameWorld() {
  // The scene goes first, while the modules its components talk to still exist.
  Scene& scene = engine.GetScene();
  for (GameObject* root : scene.GetRootObjects()) scene.Destroy(root);
  scene.FlushDestroyed();
  // Systems leave in the reverse of the order they joined. The provided pointers are then cleared,
  // since the engine outlives the members they point to.
  engine.RemoveSystem(tweens);
  engine.RemoveSystem(physics);
  engine.RemoveSystem(events);
  engine.RemoveSystem(input);
  engine.Provide<TweenRunner>(nullptr);
  engine.Provide<PhysicsWorld>(nullptr);
  engine.Provide<EventSystem>(nullptr);
  engine.Provide<Input>(nullptr);
}

std::unique_ptr<GameWorld> BuildGame(Engine& engine, const GameContent& content, PrefStore& store,
                                     const Services& services, const GameOptions& options) {
  auto world = std::make_unique<GameWorld>(engine);
  FillLibraries(content, world->models, world->icons);
  AddGuideIcons(world->icons);
  look::AddLookIcons(world->icons);
  AddSkinsPanelIcons(world->icons);
  if (options.screen) {
    world->input.Push(InputEvent::ScreenResize(options.screen->width, options.screen->height));
  }
  Scene& scene = engine.GetScene();
  // Built asleep, so that it wakes with every setting and reference in place.
  GameObject* hub = scene.CreateObject("GameManager");
  hub->SetActive(false);
  GameManager* game = hub->AddComponent<GameManager>(services, store);
  // Assigns only the settings base; members GameManager itself declares keep their values. This
  // must precede BuildCanvas, which reads EnableDebugText and BonusLevelRewardCoinCount.
  static_cast<GameManagerSettings&>(*game) = content.settings;
  world->gameManager = game;
  game->playerOptions = options.playerOptions;

  world->camera = BuildMainCamera(scene);
  // Needed before BuildCanvas: the toasts' keepAbove callback captures this pointer by value, so a
  // later assignment would not reach it.
  game->mainCamera = world->camera;
  BuildPlayObjects(scene, content, *game);
  world->canvas = BuildCanvas(scene, content, *game, store, world->guide);
  world->exitGameManager = BuildExitFlow(engine, services);
  FrameThePlayArea(*world->camera, *game);
  BuildSoundManager(scene, DefaultGameSounds());
  AddButtonSounds(world->canvas->GetGameObject());
  hub->SetActive(true);
  return world;
}

}  // namespace mb
