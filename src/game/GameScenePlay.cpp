// The 3D side of the game scene: camera, templates, levels, boards, tubes and surface.

#include <cstddef>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "src/board/BallController.h"
#include "src/board/BeaconController.h"
#include "src/board/BeadBuilder.h"
#include "src/board/BoardBuilder.h"
#include "src/board/BoardController.h"
#include "src/board/MagTubeController.h"
#include "src/board/SurfaceBuilder.h"
#include "src/board/SurfaceController.h"
#include "src/board/TubeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/CameraFramingController.h"
#include "src/game/GameManager.h"
#include "src/game/GameSceneParts.h"

namespace mb {
namespace {

GameObject* Group(Scene& scene, const std::string& name, Transform* parent = nullptr) {
  return scene.CreateObject(name, parent);
}

// The new component is constructed from the content's record, which is const here and stays as it
// was.
LevelController* AddLevel(Scene& scene, const LevelController& level, const std::string& name,
                          Transform* parent) {
  GameObject* object = scene.CreateObject(name, parent);
  return object->AddComponent<LevelController>(level);
}

// Appends in source order and numbers from 0 for each list, so with an empty `out` the object
// "SkinLevel 2" is also entry 2 of its list.
void AddLevels(Scene& scene, const std::vector<LevelController>& source, const std::string& name,
               Transform* parent, std::vector<LevelController*>& out) {
  for (std::size_t i = 0; i < source.size(); ++i) {
    out.push_back(AddLevel(scene, source[i], name + " " + std::to_string(i), parent));
  }
}

// Position and scale are local to `parent`, so a part moves and scales with the beacon it hangs
// from.
MeshRenderer* BeaconPart(Scene& scene, const std::string& name, Transform* parent, const char* mesh,
                         const Material& look, Vec3 position, Vec3 scale) {
  GameObject* part = scene.CreateObject(name, parent);
  part->GetTransform().SetLocalPosition(position);
  part->GetTransform().SetLocalScale(scale);
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->smooth = true;  // a few beacons at a time, each wider than a bead
  renderer->SetSharedMaterial(MakeMaterial(look));
  return renderer;
}

// A glowing ring around the spot of one of the last beads, under a soft column of light that
// shows over a crowded board (placed and colored by the beacons' code).
GameObject* BuildBeaconTemplate(Scene& scene, Transform* parent) {
  GameObject* beacon = scene.CreateObject("Beacon", parent);
  auto* controller = beacon->AddComponent<BeaconController>();
  Transform* t = &beacon->GetTransform();
  Material ring;
  ring.name = "Beacon";
  ring.emissionColor = Color::White();
  ring.emissionEnabled = true;
  ring.smoothness = 0.8f;
  controller->mesh = BeaconPart(scene, "Ring", t, "ring", ring, {0, 0.15f, 0}, {2.4f, 4.0f, 2.4f});
  // Copied once the ring's look is complete, so the glow keeps its white emission and smoothness
  // and differs only in name, a color at 0.55 alpha and transparency.
  Material light = ring;
  light.name = "BeaconGlow";
  light.mainColor = {1, 1, 1, 0.55f};
  light.transparent = true;
  controller->glow = BeaconPart(scene, "Glow", t, "cylinder", light, {0, 4.0f, 0}, {0.5f, 8.0f, 0.5f});
  return beacon;
}

void BuildTemplates(Scene& scene, const GameContent& content, GameManager& game) {
  GameObject* holder = Group(scene, "Templates");
  // Switched off before anything is put under it, so each template is built inside an inactive
  // hierarchy and neither shows nor wakes in the scene.
  holder->SetActive(false);
  Transform* t = &holder->GetTransform();
  for (const BallPrefabDef& def : content.ballPrefabs) {
    game.ballPrefabs.push_back(BuildBeadTemplate(scene, def, t));
  }
  // Skin beads weigh what the sphere bead weighs: the tube's pull is tuned to that.
  const BallPrefabDef* sphere = content.ballPrefabs.empty() ? nullptr : &content.ballPrefabs.front();
  // The content is const, so the template's pointer goes into a copy of the record, and that copy
  // is what the game keeps. With no bead prefabs in the content, `sphere` is null here.
  for (const SkinObjectDef& def : content.skinObjects) {
    SkinObjectData data = def.data;
    data.skinObjectPrefab = BuildSkinObjectTemplate(scene, def, t, sphere);
    game.skinObjects.push_back(data);
  }
  AddLevels(scene, content.levels, "Level", t, game.levels);
  AddLevels(scene, content.skinLevels, "SkinLevel", t, game.skinLevels);
  AddLevels(scene, content.bonusLevels, "BonusLevel", t, game.bonusLevels);
  game.beaconPrefab = BuildBeaconTemplate(scene, t);
}

}  // namespace

Camera* BuildMainCamera(Scene& scene, const CameraPlacement& placement) {
  GameObject* object = scene.CreateObject("Main Camera");
  auto* camera = object->AddComponent<Camera>();
  camera->fieldOfView = placement.fieldOfView;
  // The position has to be set before LookAt, which turns the camera from where it stands. By
  // default it looks from (0, 27.6, -12) to (0, 0, -3): 27.6 down over 9 forward, a tilt of about
  // 72 degrees below the horizon.
  object->GetTransform().SetLocalPosition(placement.position);
  object->GetTransform().LookAt(placement.target);
  return camera;
}

// Reads the HUD references out of `game`, so the canvas must have filled them before this runs.
// The controller keeps a plain pointer to `game`.
void FrameThePlayArea(Camera& camera, GameManager& game) {
  auto* framing = camera.GetGameObject().AddComponent<CameraFramingController>();
  framing->gameManager = &game;
  // A missing object gives a null entry instead of being dropped, so the element lists below can
  // contain nulls.
  auto rectOf = [](const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
  };
  // Without the level text the controller stays on the camera with its game set but with both
  // element lists left as they were created.
  if (!game.LevelText) return;
  framing->topElements = {rectOf(&game.LevelText->GetGameObject()), rectOf(game.ProgressContainer)};
  framing->cornerElements = {rectOf(game.SettingsButton), rectOf(game.openSkinsUIButton),
                             rectOf(game.SkipButton)};
  // The coin text's parent is registered, not the text itself, so what is kept clear is the whole
  // coin display. With no text or no parent nothing is added.
  if (Transform* coins = game.HudCoinCountText ? game.HudCoinCountText->GetTransform().GetParent() : nullptr) {
    framing->cornerElements.push_back(rectOf(&coins->GetGameObject()));
  }
}

// Packs, templates, boards and tubes are appended to the game's lists, so this is meant to run
// once per game; a second call would add them all again.
void BuildPlayObjects(Scene& scene, const GameContent& content, GameManager& game) {
  game.ballColorSchemes = content.ballColorSchemes;
  for (const SkinPackDef& def : content.skinPacks) game.skinPacks.push_back(def.pack);
  BuildTemplates(scene, content, game);
  // The test level is the scene's own level object: it is played as it is, never cloned.
  if (content.testLevel) {
    // Given no parent, so it stays outside the inactive "Templates" holder and can be played in
    // place.
    LevelController* test = AddLevel(scene, *content.testLevel, "TestLevel", nullptr);
    // The flag is read only here, while building, so it must be set before this call. When it is
    // off, the level object still exists but is inactive, and currentLevel is left untouched.
    if (game.enableTestLevel) {
      game.currentLevel = test;
    } else {
      test->GetGameObject().SetActive(false);
    }
  }
  Transform* boards = &Group(scene, "Boards")->GetTransform();
  // Boards, like the tubes below, are listed in content order, so an index into the game's list is
  // also the index of its definition.
  for (const BoardDef& def : content.boards) game.boards.push_back(BuildBoard(scene, def, boards));
  Transform* tubes = &Group(scene, "MagTubes")->GetTransform();
  for (const TubeDef& def : content.magTubes) game.magTubes.push_back(BuildTube(scene, def, tubes));
  SurfaceController* surface = BuildSurface(scene, content.Surface);
  surface->GetGameObject().SetName("Surface");
  surface->gameManager = &game;
  game.Surface = &surface->GetGameObject();
  game.utilTransform = &scene.CreateObject("UtilTransform")->GetTransform();
}

}  // namespace mb
